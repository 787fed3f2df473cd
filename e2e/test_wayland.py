"""The program on Wayland (Qt's wayland platform) in a Weston nested on Xvfb:
the window appears and takes the keyboard, typed keys rewrite the fields,
the menus and the dialogs answer the keyboard, Copy... reaches another
program (wl-paste) and a text another program copied (wl-copy) is pasted,
also from Paste... on a desktop that fades a closing dialog out;
when the compositor goes away, the settings are saved as on X11. The
windows' title bars offer only the boxes each window allows, and nothing
the compositor or a title bar asks of these fixed-size windows ends the
program."""

import os
import subprocess
import time

from nubex_driver import (ASKS_AND_SAVES, MAIN_CAPTION, NO_CONFIRM, SIGNED_WORD, UNSIGNED_BYTE,
                          expected_after, peak_memory, poll, read_ini, stop_process)
from wayland_session import (EndlessOwner, WaylandDesktop, WaylandNubex, WaylandTestCase,
                             run_wayland_tests)


class WaylandSmoke(WaylandTestCase):

    def test_typing_copy_and_paste(self):
        program = self.launch(settings=NO_CONFIRM)
        # Typed keys (the first real keys also give the program the serial
        # it claims the clipboard with).
        program.type_in("hex", "1F")
        self.assertValues(program, SIGNED_WORD, 0x1F)
        program.type_in("bin", "101")
        self.assertEqual(program.copy("dec"), "5")
        # A refused character leaves the number as it was.
        program.type_in("dec", "42")
        program.type("x")
        self.assertEqual(program.copy("hex"), "002A")
        # Another program's text, pasted as a decimal and as hexadecimal.
        program.paste("dec", "-2")
        self.assertValues(program, SIGNED_WORD, -2)
        program.paste("hex", "7b")
        self.assertEqual(program.copy("dec"), "123")
        self.assertEqual(self.quit(program), 0)

    def test_menus_by_keyboard(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "300")
        # Format > Byte, then Unsigned: the bit pattern is kept.
        program.menu("f", "b")
        program.menu("f", "u")
        self.assertValues(program, UNSIGNED_BYTE, 300)
        # Edit > Clear.
        program.menu("e", "e")
        self.assertEqual(program.copy("dec"), "0")
        self.assertEqual(self.quit(program), 0)


class PasteAfterDialog(WaylandTestCase):
    """A user's desktop fades a closing window out, and the keyboard comes
    back to the main window only then: Paste... reads the clipboard once it
    has."""

    def test_paste_from_the_accelerator_and_the_menu(self):
        desktop = WaylandDesktop(animations=True)
        self.addCleanup(desktop.stop)
        program = WaylandNubex(desktop, self.binary, NO_CONFIRM, None)
        self.addCleanup(program.close)
        program.start()
        for number, open_paste in (("1234", lambda: program.main_key("ctrl+v")),
                                   ("-77", lambda: program.menu("e", "p"))):
            with self.subTest(number=number):
                # As a user copies: wl-copy guesses the types itself. Its own
                # protocol trace says, should a paste fail, whether the
                # request reached it.
                owner_trace = os.path.join(desktop.dir, "wl-copy-%s.log" % number)
                with open(owner_trace, "wb") as trace:
                    owner = subprocess.Popen(["wl-copy", "--foreground", "--", number],
                                             env=desktop.env(WAYLAND_DEBUG="1"), stdin=subprocess.DEVNULL,
                                             stdout=subprocess.DEVNULL, stderr=trace)
                self.addCleanup(stop_process, owner)
                self.assertTrue(poll(lambda: desktop.clipboard.read() == number), "wl-copy")
                open_paste()
                program.choose("Paste", "dec")
                try:
                    self.assertValues(program, SIGNED_WORD, int(number))
                    self.assertIsNone(program.find_window("Application Error"), program.output())
                except AssertionError as failure:
                    with open(owner_trace, "rb") as trace:
                        sent = [line for line in trace.read().decode(errors="replace").splitlines()
                                if "wl_data_source" in line]
                    raise AssertionError("%s\n%s\nwl-copy:\n%s" % (failure, program.clipboard_trace(),
                                                                "\n".join(sent[-10:]))) from None
                stop_process(owner)


class EndlessText(WaylandTestCase):
    """Another program whose text never ends: Paste... takes the beginning of
    one sent fast, has no text from one too slow to end (code 6, never a
    shorter text), in bounded time and memory, and the program answers
    again."""

    # Far above what the program reads (64 KiB), far below what an endless
    # read reaches in seconds.
    MEMORY_GROWTH_LIMIT = 32 * 1024 * 1024
    # The program stops reading after 3 s and gives up 1 s later; without
    # bounds it reads for ever. Generous: the rest is the dialog and keys on
    # a loaded machine.
    PASTE_TIME_LIMIT = 30

    def test_endless_text_is_cut_short(self):
        desktop = WaylandDesktop()  # its own: the owner takes the clipboard with a serial of its own
        self.addCleanup(desktop.stop)
        program = WaylandNubex(desktop, self.binary, NO_CONFIRM, None)
        self.addCleanup(program.close)
        program.start()
        for piece, pause, expected in ((64 * 1024, 0, 12), (4 * 1024 * 1024, 0, 12), (1, 0.5, 5)):
            with self.subTest(piece=piece, pause=pause):
                program.type_in("dec", "5")
                owner = EndlessOwner(desktop, "12", piece, pause)
                self.addCleanup(owner.stop)
                before = peak_memory(program)
                started = time.monotonic()
                program.main_key("ctrl+v")
                program.choose("Paste", "dec")
                # The program let go of the owner's pipe: its reading ended.
                self.assertTrue(poll(lambda: owner.sent, timeout=self.PASTE_TIME_LIMIT), "still reading")
                if expected == 5:  # no text: code 6, the number kept
                    box = program.wait_window(ERROR_CAPTION, timeout=self.PASTE_TIME_LIMIT)
                    program.focus(box)
                    program.key("y")
                    program.wait_gone(box)
                self.assertLess(time.monotonic() - started, self.PASTE_TIME_LIMIT)
                self.assertLess(peak_memory(program) - before, self.MEMORY_GROWTH_LIMIT)
                self.assertIsNone(program.find_window(ERROR_CAPTION), program.output())
                self.assertValues(program, SIGNED_WORD, expected)
                owner.stop()


class LostCompositor(WaylandTestCase):

    def test_settings_saved_one_line_and_status_1(self):
        desktop = WaylandDesktop()  # its own: this test ends its compositor
        self.addCleanup(desktop.stop)
        program = WaylandNubex(desktop, self.binary, ASKS_AND_SAVES, None)
        self.addCleanup(program.close)
        program.start()
        program.menu("f", "b")  # Byte
        stop_process(desktop.weston)
        self.assertEqual(program.wait_exit(), 1, program.output())
        self.assertEqual(program.output().splitlines(),
                         ["nubex: the connection to the display was lost"])
        self.assertEqual(read_ini(program.ini), expected_after(ASKS_AND_SAVES, Length="Byte"))


ABOUT_CAPTION = "About Larchwood Nubex"
ERROR_CAPTION = "Application Error"
# Settings that name no number: the error box "Error code = 1" at start.
ERROR_AT_START = {("Type", "Length"): "DoubleWord", ("Type", "IsSigned"): "No"}
# Weston's key bindings that maximise the focused window and make it full
# screen, and what a fixed-size window asks back.
OTHER_SIZES = (("super+shift+m", "unset_maximized"), ("super+shift+f", "unset_fullscreen"))


class CompositorSizes(WaylandTestCase):
    """The compositor maximises each kind of window and makes it full
    screen, as a user's key binding does: the program lives on, and the
    window asks for its normal state back and keeps its own size (before,
    the window kept its size against the compositor's, which ended the
    connection with a protocol error)."""

    def assertKeepsItsSize(self, program, window):
        size = program.window_size(window)
        for keys, answer in OTHER_SIZES:
            with self.subTest(window=window, keys=keys):
                program.focus(window)
                before = len(program.requests(window))
                program.key(keys)

                def answered():
                    made = [name for name, _ in program.requests(window)[before:]]
                    return answer in made and program.window_size(window) == size

                self.assertTrue(poll(lambda: answered() or not program.alive()), keys)
                self.assertTrue(program.alive(), program.output())

    def test_main_window(self):
        program = self.launch(settings=NO_CONFIRM)
        self.assertKeepsItsSize(program, program.main)
        program.type_in("dec", "-5")
        self.assertValues(program, SIGNED_WORD, -5)
        self.assertEqual(self.quit(program), 0)

    def test_dialog(self):
        program = self.launch(settings=NO_CONFIRM)
        program.menu("i", "a")
        about = program.wait_window(ABOUT_CAPTION)
        self.assertKeepsItsSize(program, about)
        program.focus(about)
        program.key("Escape")
        program.wait_gone(about)
        self.assertEqual(self.quit(program), 0)

    def test_error_box(self):
        program = self.launch(settings=ERROR_AT_START, wait_main=False)
        box = program.wait_window(ERROR_CAPTION)
        self.assertKeepsItsSize(program, box)
        program.focus(box)
        program.key("y")
        program.wait_window(MAIN_CAPTION)
        self.assertTrue(program.alive(), program.output())


class TitleBars(WaylandTestCase):
    """Clicks along the right end of a title bar, where frames put their
    boxes (Qt's own decoration drew a minimise and a maximise box there on
    every window): the main window offers a minimise box and no maximise
    box, a dialog neither; a click on either kind of window never ends the
    program."""

    def click_along_title_bar(self, program, window, until):
        """Clicks from 80 pixels left of the window's right edge to the
        edge, 8 pixels down, until the window takes no more clicks or until()
        holds after one; the names of the requests the clicks made."""
        origin = program.window_origin(window)
        width, _ = program.window_size(window)
        before = len(program.requests(window))
        for x in range(width - 80, width - 1, 5):
            if not program.click(window, origin, x, 8) or poll(until, timeout=0.3):
                break
            self.assertTrue(program.alive(), program.output())
        return [name for name, _ in program.requests(window)[before:]]

    def test_main_window_offers_minimise_and_no_maximise(self):
        program = self.launch(settings=NO_CONFIRM)
        made = self.click_along_title_bar(
            program, program.main,
            lambda: any(name == "set_minimized" for name, _ in program.requests(program.main)))
        self.assertIn("set_minimized", made)
        self.assertNotIn("set_maximized", made)
        # Pressed beside its boxes, the bar lets the compositor move the window.
        self.assertIn("move", made)
        self.assertTrue(program.alive(), program.output())

    def test_dialog_offers_close_only(self):
        program = self.launch(settings=NO_CONFIRM)
        program.menu("i", "a")
        about = program.wait_window(ABOUT_CAPTION)
        made = self.click_along_title_bar(program, about,
                                          lambda: not program.windows(ABOUT_CAPTION))
        # Its close box closed it, and nothing else was offered on the way.
        self.assertEqual(program.windows(ABOUT_CAPTION), [])
        self.assertNotIn("set_minimized", made)
        self.assertNotIn("set_maximized", made)
        self.assertIn("move", made)
        program.type_in("hex", "7F")
        self.assertValues(program, SIGNED_WORD, 0x7F)
        self.assertEqual(self.quit(program), 0)


if __name__ == "__main__":
    run_wayland_tests()
