"""What a screen reader gets and what the keyboard alone reaches: every
window's role, name and message as AT-SPI tells them, every menu with its
items, the fields tied to their labels; Shift+F10 and the Menu key in each
field, Left and Right through all four menus; the main window as the
desktop's window list sees it.

Runs inside a D-Bus session of its own (dbus-run-session, see
CMakeLists.txt), where the program, started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, and this test meet on the AT-SPI bus."""

import re

import pyatspi

import atspi_reader as atspi
from nubex_driver import MAIN_CAPTION, SIGNED_WORD, NubexTestCase, poll, run_tests

CONFIRM_AND_WORD = {
    ("Options", "ConfirmBeforeExit"): "Yes",
    ("Type", "Length"): "Word",
    ("Type", "IsSigned"): "Yes",
}
NO_CONFIRM_WORD = dict(CONFIRM_AND_WORD)
NO_CONFIRM_WORD[("Options", "ConfirmBeforeExit")] = "No"

CHOICE = "Which representation ?"
NOTICE = "The clipboard contains no number in the base you choose."

# The menu bar: each menu's items as (name, kind), "-" for a separator.
MENUS = {
    "Edit": [("Copy...", "item"), ("Paste...", "item"), ("-", "-"), ("Clear", "item"), ("-", "-"),
             ("Bit mask...", "item"), ("-", "-"), ("Exit", "item")],
    "Format": [("Signed", "check"), ("Unsigned", "check"), ("-", "-"), ("Byte", "check"),
               ("Word", "check"), ("Double word", "check"), ("Quad word", "check")],
    "Options": [("Confirm exit", "check"), ("-", "-"), ("Save settings now", "item"),
                ("Save settings on exit", "check")],
    "Info": [("About Larchwood Nubex...", "item")],
}
# Items with a shortcut hint: the hint is the end of their key binding.
SHORTCUTS = {"Copy...": "Ctrl+C", "Paste...": "Ctrl+V", "Clear": "Ctrl+Del", "Exit": "Alt+X"}

FIELDS = {"hex": "Hexadecimal", "dec": "Decimal", "bin": "Binary"}
FIELD_KEYS = {"hex": "alt+h", "dec": "alt+d", "bin": "alt+b"}
CONTEXT_MENUS = {
    "Hexadecimal": [("Copy", "item"), ("Paste", "item")],
    "Decimal": [("Copy", "item"), ("Paste", "item")],
    "Binary": [("Copy", "item"), ("Paste", "item"), ("-", "-"), ("Bit mask...", "item")],
}

# Every window of the program: (name, role, description, check boxes).
WINDOWS = [
    (MAIN_CAPTION, "frame", "", 0),
    ("Copy", "dialog", CHOICE, 0),
    ("Paste", "dialog", CHOICE, 0),
    ("Can't paste !", "alert", NOTICE, 0),
    ("Bit mask", "dialog", "", 16),
    ("Bit mask", "dialog", "", 8),
    ("Bit mask", "dialog", "", 32),
    ("Bit mask", "dialog", "", 64),
    ("About Larchwood Nubex", "dialog", "", 0),
    (MAIN_CAPTION, "dialog", "Confirm exit ?", 0),
    ("Application Error", "alert", "Error code = 1. Continue?", 0),
]


def window_row(accessible):
    """(name, role, description, check boxes); a menu's options, spoken as
    check boxes too, are not counted."""
    boxes = [box for box in atspi.find_all(accessible, "check box")
             if atspi.role(box.parent) != "popup menu"]
    return (accessible.name, atspi.role(accessible), accessible.description, len(boxes))


class ScreenReaderView(NubexTestCase):
    def launch_read(self, settings):
        program = self.launch(settings=settings, extra_env=atspi.ACCESSIBILITY_ENV)
        return program, atspi.application(program.process.pid)

    def read_dialog(self, program, app, caption, role):
        """The row of the dialog that has just opened; closes it with Escape."""
        program.dialog(caption)
        row = window_row(atspi.window(app, caption, role))
        program.key("Escape")
        return row

    def test_every_window_has_its_role_name_and_message(self):
        program, app = self.launch_read(CONFIRM_AND_WORD)
        rows = [window_row(atspi.window(app, MAIN_CAPTION, "frame"))]

        program.main_key("ctrl+c")
        rows.append(self.read_dialog(program, app, "Copy", "dialog"))
        self.server.clipboard.put("zzz")
        program.main_key("ctrl+v")
        program.dialog("Paste")
        rows.append(window_row(atspi.window(app, "Paste", "dialog")))
        program.key("Return")
        rows.append(self.read_dialog(program, app, "Can't paste !", "alert"))
        for format_letter in (None, "b", "d", "q"):  # word, byte, double word, quad word
            if format_letter:
                program.menu("f", format_letter)
            program.menu("e", "b")
            rows.append(self.read_dialog(program, app, "Bit mask", "dialog"))
        program.menu("i", "a")
        rows.append(self.read_dialog(program, app, "About Larchwood Nubex", "dialog"))
        program.main_key("alt+x")
        window = program.wait_window(MAIN_CAPTION, exclude=(program.main,))
        program.focus(window)
        rows.append(window_row(atspi.window(app, MAIN_CAPTION, "dialog")))
        program.key("Escape")
        program.wait_gone(window)

        program.close()

        # A settings file naming an unsigned double word: the error box at start.
        error_box = self.launch(settings={("Type", "Length"): "DoubleWord", ("Type", "IsSigned"): "No"},
                                wait_main=False, extra_env=atspi.ACCESSIBILITY_ENV)
        error_box.wait_window("Application Error")
        app = atspi.application(error_box.process.pid)
        rows.append(window_row(atspi.window(app, "Application Error", "alert")))

        self.assertEqual(rows, WINDOWS)

    def test_dialog_controls(self):
        program, app = self.launch_read(NO_CONFIRM_WORD)
        program.main_key("ctrl+c")
        program.dialog("Copy")
        copy = atspi.window(app, "Copy", "dialog")
        radios = [(r.name, pyatspi.STATE_CHECKED in atspi.states(r))
                  for r in atspi.find_all(copy, "radio button")]
        self.assertEqual(radios, [("Hexadecimal", False), ("Decimal", True), ("Binary", False)])
        self.assertEqual(atspi.find_all(copy, "check box"), [])
        program.key("Escape")

        program.menu("i", "a")
        program.dialog("About Larchwood Nubex")
        about = atspi.window(app, "About Larchwood Nubex", "dialog")
        self.assertEqual([i.name for i in atspi.find_all(about, "image")], ["Larchwood Nubex"] * 2)
        texts = [label.name for label in atspi.find_all(about, "label")]
        self.assertIn("Larchwood Nubex", texts)
        self.assertIn("Version 2.0.0", texts)
        program.key("Escape")

    def test_main_window_fields_buttons_and_menus(self):
        program, app = self.launch_read(NO_CONFIRM_WORD)
        main = atspi.window(app, MAIN_CAPTION, "frame")

        for name in FIELDS.values():
            field = atspi.named(main, "text", name)
            label = atspi.named(main, "label", name)
            self.assertEqual(atspi.related(field, pyatspi.RELATION_LABELLED_BY), [name])
            self.assertEqual(atspi.related(label, pyatspi.RELATION_LABEL_FOR), [name])
        buttons = atspi.find_all(main, "push button")
        self.assertEqual([b.name for b in buttons], ["Add 1", "Subtract 1"])
        for button in buttons:
            self.assertEqual(atspi.related(button, pyatspi.RELATION_LABELLED_BY), [])

        bar = atspi.find_all(main, "menu bar")[0]
        titles = [item for item in atspi.find_all(bar, "menu item")
                  if atspi.role(item.parent) == "menu bar"]
        self.assertEqual([t.name for t in titles], list(MENUS))
        for title in titles:
            menu = atspi.find_all(title, "popup menu")[0]
            self.assertEqual(atspi.menu_items(menu), MENUS[title.name], title.name)
            for item in atspi.find_all(menu, "menu item"):
                binding = atspi.key_binding(item)
                if item.name in SHORTCUTS:
                    self.assertTrue(binding.endswith(";" + SHORTCUTS[item.name]), binding)
                self.assertNotIn("\t", item.name)

        # Each option is spoken as a check box, checked or not: a signed word
        # checks Signed and Word, Confirm exit is off here.
        self.assertEqual(self.spoken_checks(main), {
            "Signed": True, "Unsigned": False, "Byte": False, "Word": True, "Double word": False,
            "Quad word": False, "Confirm exit": False, "Save settings on exit": False})

        for base, name in FIELDS.items():
            program.main_key(FIELD_KEYS[base], "shift+F10")
            menu = atspi.window(app, name, "popup menu")
            self.assertEqual(atspi.menu_items(menu), CONTEXT_MENUS[name])
            program.key("Escape")

    @staticmethod
    def spoken_checks(main):
        """{name: checked} of every menu option spoken as a check box."""
        bar = atspi.find_all(main, "menu bar")[0]
        checks = {}
        for menu in atspi.find_all(bar, "popup menu"):
            for item in atspi.find_all(menu, "check box"):
                checks[item.name] = pyatspi.STATE_CHECKED in atspi.states(item)
        return checks

    def test_quad_word_is_spoken_checked(self):
        settings = dict(NO_CONFIRM_WORD)
        settings[("Type", "Length")] = "QuadWord"
        settings[("Type", "IsSigned")] = "No"
        program, app = self.launch_read(settings)
        main = atspi.window(app, MAIN_CAPTION, "frame")
        self.assertEqual(self.spoken_checks(main), {
            "Signed": False, "Unsigned": True, "Byte": False, "Word": False, "Double word": False,
            "Quad word": True, "Confirm exit": False, "Save settings on exit": False})
        program.close()

    def test_shift_f10_and_menu_key_open_each_fields_menu(self):
        program = self.launch(settings=NO_CONFIRM_WORD)
        program.type_in("hex", "2A")
        expected = SIGNED_WORD.texts(0x2A)
        for key in ("shift+F10", "Menu"):
            for base in FIELDS:
                with self.subTest(key=key, field=base):
                    sentinel = self.server.clipboard.put_sentinel()
                    program.main_key(FIELD_KEYS[base], key)
                    program.key("c")
                    self.assertEqual(self.server.clipboard.changed_from(sentinel), expected[base])

    def test_left_and_right_go_round_all_four_menus(self):
        program = self.launch(settings=NO_CONFIRM_WORD)
        # From Edit, Left wraps round to Info; from Options, Right reaches
        # it; from Info, Right wraps round to Edit. Enter takes the first item.
        for opening, arrow, caption in (("alt+e", "Left", "About Larchwood Nubex"),
                                        ("alt+o", "Right", "About Larchwood Nubex"),
                                        ("alt+i", "Right", "Copy")):
            with self.subTest(menu=opening, arrow=arrow):
                before = set(program.windows())
                program.main_key(opening)
                self.assertTrue(poll(lambda: set(program.windows()) - before, timeout=2))
                program.key(arrow, "Return")
                window = program.dialog(caption)
                program.key("Escape")
                program.wait_gone(window)

    def test_window_list_sees_a_normal_main_window_and_dialogs_above_it(self):
        program = self.launch(settings=NO_CONFIRM_WORD)
        main = self.server.run("xprop", "-id", str(program.main), "_NET_WM_WINDOW_TYPE",
                               "WM_TRANSIENT_FOR", "WM_CLASS").stdout
        self.assertRegex(main, r"_NET_WM_WINDOW_TYPE\(ATOM\) = _NET_WM_WINDOW_TYPE_NORMAL\n")
        self.assertIn("WM_TRANSIENT_FOR:  not found.", main)
        self.assertIn('WM_CLASS(STRING) = "nubex", "org.larchwood.Nubex"', main)

        program.main_key("ctrl+c")
        copy = program.dialog("Copy")
        dialog = self.server.run("xprop", "-id", str(copy), "_NET_WM_WINDOW_TYPE",
                                 "WM_TRANSIENT_FOR").stdout
        program.key("Escape")
        self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG", dialog)
        owner = re.search(r"WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", dialog)
        self.assertIsNotNone(owner, dialog)
        self.assertEqual(int(owner.group(1), 16), program.main)


if __name__ == "__main__":
    run_tests()
