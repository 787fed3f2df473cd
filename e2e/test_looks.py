"""What a user sees and what the keys do, on the real program under Xvfb:

- under the error box, Alt+H in the main window does nothing (the error
  box's loop translates no key, and the labels' own toolkit shortcuts are
  off);
- the keyboard focus on "+" is visible, on a light and on a dark palette;
- the About picture is legible on a light and on a dark palette.

The dark palette is a qt6ct colour scheme (Qt's qt6ct platform theme, read
from the program's own XDG_CONFIG_HOME). Where to look is read from the
AT-SPI tree, so this file runs inside a D-Bus session of its own:

    dbus-run-session -- /usr/bin/python3 e2e/test_looks.py build/src/app/nubex

Each shot is saved as a PNG in $NUBEX_E2E_SHOTS when that is set.
"""

import os

import atspi_reader as atspi
import pyatspi
from nubex_driver import (MAIN_CAPTION, POLL_TIMEOUT, SIGNED_WORD, Nubex, NubexTestCase, poll,
                          run_tests)
from screen_pixels import grab

ERROR_CAPTION = "Application Error"
ABOUT_CAPTION = "About Larchwood Nubex"
NO_CONFIRM_WORD = {("Options", "ConfirmBeforeExit"): "No", ("Type", "Length"): "Word",
                   ("Type", "IsSigned"): "Yes"}

# A dark scheme in qt6ct's order of palette roles: WindowText, Button, Light,
# Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window, Shadow,
# Highlight, HighlightedText, Link, LinkVisited, AlternateBase, NoRole,
# ToolTipBase, ToolTipText, PlaceholderText.
DARK_COLOURS = ("#ffeeeeee, #ff454545, #ff606060, #ff505050, #ff202020, #ff353535, #ffeeeeee, "
                "#ffffffff, #ffeeeeee, #ff2a2a2a, #ff353535, #ff101010, #ff2a82da, #ffffffff, "
                "#ff2a82da, #ff8a5ad8, #ff404040, #ff000000, #ff353535, #ffeeeeee, #80eeeeee")
DARK_WINDOW = (0x35, 0x35, 0x35)


def use_dark_palette(program):
    """The program's desktop has qt6ct with a dark colour scheme."""
    folder = os.path.join(program.config_home, "qt6ct")
    os.makedirs(folder, exist_ok=True)
    scheme = os.path.join(folder, "dark.conf")
    with open(scheme, "w", encoding="utf-8") as f:
        f.write("[ColorScheme]\n")
        for group in ("active_colors", "disabled_colors", "inactive_colors"):
            f.write("%s=%s\n" % (group, DARK_COLOURS))
    with open(os.path.join(folder, "qt6ct.conf"), "w", encoding="utf-8") as f:
        f.write("[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n" % scheme)
    program.extra_env["QT_QPA_PLATFORMTHEME"] = "qt6ct"


def luminance(pixel):
    r, g, b = pixel
    return (299 * r + 587 * g + 114 * b) // 1000


class Looks(NubexTestCase):
    def launch_on(self, palette):
        program = Nubex(self.server, self.binary, NO_CONFIRM_WORD, dict(atspi.ACCESSIBILITY_ENV))
        self.addCleanup(program.close)
        if palette == "dark":
            use_dark_palette(program)
        program.start()
        return program, atspi.application(program.process.pid)

    def shot(self, box, name):
        x, y, width, height = box
        picture = grab(self.server.display, x, y, width, height)
        folder = os.environ.get("NUBEX_E2E_SHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            picture.save_png(os.path.join(folder, name + ".png"))
        return picture

    def shot_until(self, box, name, good):
        """A shot of the box once good(shot) holds, or the last one taken
        when it has not within the deadline (a busy machine paints late)."""
        shots = []

        def take():
            shots.append(self.shot(box, name))
            return good(shots[-1])
        poll(take, timeout=POLL_TIMEOUT, step=0.1)
        return shots[-1]

    def check_palette(self, palette, main):
        """The palette asked for is the one the window shows."""
        x, y, width, height = extents(main)
        wanted = palette == "dark"
        corner = self.shot_until((x + width - 6, y + height - 6, 4, 4), "window-corner-" + palette,
                                 lambda shot: (luminance(shot.pixel(0, 0)) < 100) == wanted)
        self.assertEqual(luminance(corner.pixel(0, 0)) < 100, wanted,
                         "window background %s" % (corner.pixel(0, 0),))

    def test_focus_on_plus_is_visible(self):
        for palette in ("light", "dark"):
            with self.subTest(palette=palette):
                program, app = self.launch_on(palette)
                main = atspi.window(app, MAIN_CAPTION, "frame")
                self.check_palette(palette, main)
                plus = atspi.named(main, "push button", "Add 1")
                box = extents(plus)
                program.main_key("alt+h")
                atspi.settle()
                without = self.shot(box, "plus-%s-without-focus" % palette)
                program.key("Tab")
                self.assertTrue(poll(lambda: pyatspi.STATE_FOCUSED in atspi.states(plus)),
                                "Tab did not take the focus to +")
                focused = self.shot_until(box, "plus-%s-focused" % palette,
                                          lambda shot: shot.differing(without) >= 20)
                program.key("alt+h")
                self.assertTrue(poll(lambda: pyatspi.STATE_FOCUSED not in atspi.states(plus)))
                left = self.shot_until(box, "plus-%s-left" % palette,
                                       lambda shot: shot.differing(without) == 0)
                # A frame of the style's focus colour, a few dozen pixels at least.
                self.assertGreaterEqual(focused.differing(without), 20,
                                        "the focus on + changes (almost) no pixel")
                self.assertEqual(left.differing(without), 0, "the focus mark stays on +")

    def test_about_picture_is_legible(self):
        for palette in ("light", "dark"):
            with self.subTest(palette=palette):
                program, app = self.launch_on(palette)
                self.check_palette(palette, atspi.window(app, MAIN_CAPTION, "frame"))
                program.menu("i", "a")
                program.dialog(ABOUT_CAPTION)
                about = atspi.window(app, ABOUT_CAPTION, "dialog")
                atspi.settle()
                # The picture is the larger of the two images (the other is the icon).
                picture = max(atspi.find_all(about, "image"),
                              key=lambda image: extents(image)[2] * extents(image)[3])
                def shares(shot):
                    shades = [luminance(p) for p in shot.pixels()]
                    return (sum(1 for s in shades if s < 64) / len(shades),
                            sum(1 for s in shades if s > 192) / len(shades))
                shot = self.shot_until(extents(picture), "about-picture-" + palette,
                                       lambda shot: min(shares(shot)) > 0.05)
                dark, light = shares(shot)
                # Black drawing on a light ground, whatever the window's colour.
                self.assertGreater(dark, 0.05, "too little drawing: %.3f" % dark)
                self.assertGreater(light, 0.3, "no light ground under the drawing: %.3f" % light)
                program.key("Escape")


class KeysUnderTheErrorBox(NubexTestCase):
    def test_alt_h_in_the_main_window_does_nothing(self):
        program = Nubex(self.server, self.binary)
        self.addCleanup(program.close)
        os.mkdir(program.ini)  # no file can be written there: error 13
        program.start()
        program.type_in("dec", "5")
        program.menu("o", "s")  # Save settings now
        box = program.wait_window(ERROR_CAPTION)
        # In the main window, with the box open: Alt+H, then a digit only a
        # hexadecimal field takes, then one the decimal field takes. Were
        # the focus in the hexadecimal field, the number would be 0xC7.
        program.focus(program.main)
        program.key("alt+h")
        program.type("c7")
        self.assertIn(box, program.windows(ERROR_CAPTION), "the error box went")
        program.focus(box)
        program.key("Return")  # Yes: go on
        program.wait_gone(box)
        self.assertValues(program, SIGNED_WORD, 57)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


if __name__ == "__main__":
    run_tests()
