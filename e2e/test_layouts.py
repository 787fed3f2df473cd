"""The accelerators on five keyboard layouts: US, German QWERTZ, French
AZERTY, and Russian and Greek as the active second group after US. Each
keystroke is the physical key a user of the layout presses (Alt+Cyrillic_che
for Alt+X on the Russian layout); each command is checked by what it does:
the dialog that opens, the field that takes the typing, the cleared number,
the end of the program. Digits typed from the main row and from the keypad
rewrite the fields on every layout. One program run per layout."""

from keyboard_layouts import Keyboard
from nubex_driver import NO_CONFIRM, NubexTestCase, run_tests

LATIN_LETTERS = {letter: letter for letter in "xhdbcv"}

# (test name, setxkbmap layouts, group to lock, the key symbols of the keys
# marked X, H, D, B, C and V in that group)
LAYOUTS = [
    ("us", "us", 0, LATIN_LETTERS),
    ("de", "de", 0, LATIN_LETTERS),
    ("fr", "fr", 0, LATIN_LETTERS),
    ("ru", "us,ru", 1, {"x": "Cyrillic_che", "h": "Cyrillic_er", "d": "Cyrillic_ve",
                        "b": "Cyrillic_i", "c": "Cyrillic_es", "v": "Cyrillic_em"}),
    ("gr", "us,gr", 1, {"x": "Greek_chi", "h": "Greek_eta", "d": "Greek_delta",
                        "b": "Greek_beta", "c": "Greek_psi", "v": "Greek_omega"}),
]

DIGIT_KEYS = {"main row": lambda digit: digit, "keypad": lambda digit: "KP_" + digit}

# Alt+field letter, digits typed there, the Copy shortcut and the base that
# reads the number back, and what it reads on a signed word. Each field's
# text differs from what the same digits would give in another field.
FIELD_CASES = [
    ("d", "12345", ("ctrl", "c"), "hex", "3039"),
    ("h", "6789", ("ctrl", "Insert"), "dec", "26505"),
    ("b", "10", ("ctrl", "c"), "dec", "2"),
]

# The Copy dialog opens on Decimal; Up goes to Hexadecimal.
BASE_KEYS = {"hex": ["Up"], "dec": []}


class Layouts(NubexTestCase):
    @classmethod
    def setUpClass(cls):
        cls.keyboard = Keyboard(cls.server)

    @classmethod
    def tearDownClass(cls):
        cls.keyboard.close()

    def check_layout(self, layouts, group, letters):
        keyboard = self.keyboard
        keyboard.use_layout(layouts, group)
        for latin, own in letters.items():
            # The table's premise: the layout's letter sits on the Latin key.
            place, latin_place = keyboard.place(own), keyboard.place(latin, group=0)
            self.assertIsNotNone(place, "%s is on no key of %s" % (own, layouts))
            self.assertEqual(place[0], latin_place[0], "%s is not on the key marked %s" % (own, latin))
        program = self.launch(settings=NO_CONFIRM)

        def keys(*combos):
            program.focus(program.main)
            keyboard.press(*combos)

        def copy(shortcut, base):
            sentinel = self.server.clipboard.put_sentinel()
            keys(shortcut)
            window = program.dialog("Copy")
            keyboard.press(*BASE_KEYS[base], "Return")
            program.wait_gone(window)
            return self.server.clipboard.changed_from(sentinel)

        def shortcut(modifier, key):
            """modifier+key, a letter given by its Latin name as the layout has it."""
            return modifier + "+" + letters.get(key, key)

        for source, key_of in DIGIT_KEYS.items():
            for field, digits, copy_keys, base, expected in FIELD_CASES:
                with self.subTest(accelerator="Alt+" + field.upper(), digits=source, typed=digits):
                    keys(shortcut("alt", field), *map(key_of, digits))
                    self.assertEqual(copy(shortcut(*copy_keys), base), expected)
        keys(shortcut("ctrl", "Delete"))
        self.assertEqual(copy(shortcut("ctrl", "c"), "dec"), "0", "Ctrl+Delete clears")
        for paste in (shortcut("ctrl", "v"), shortcut("shift", "Insert")):
            keys(paste)
            window = program.dialog("Paste")
            keyboard.press("Escape")
            program.wait_gone(window)
        keys(shortcut("alt", "x"))
        self.assertEqual(program.wait_exit(), 0, "Alt+X ends the program")


def layout_test(layouts, group, letters):
    return lambda self: self.check_layout(layouts, group, letters)


for name, layouts, group, letters in LAYOUTS:
    setattr(Layouts, "test_" + name, layout_test(layouts, group, letters))


if __name__ == "__main__":
    run_tests()
