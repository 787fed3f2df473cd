"""The Format menu, by keyboard (Alt+F, then the item's letter): width and
signedness changes keep the bit pattern, and the items that name no number
are greyed (choosing them changes nothing)."""

from nubex_driver import NO_CONFIRM, SIGNED_WORD, Format, FormatModel, NubexTestCase, run_tests


# Each case: a name and its steps, ("menu", letter) or ("type", base, text);
# every step is followed by reading all three representations back.
CASES = [
    ("signed byte -1 becomes word 255", [("menu", "b"), ("type", "dec", "-1"), ("menu", "w")]),
    ("unsigned and signed re-read the bits", [("type", "dec", "-1"), ("menu", "u"), ("menu", "s")]),
    ("word to byte keeps the low byte", [("type", "hex", "1234"), ("menu", "b"), ("menu", "w")]),
    ("word to double word", [("type", "dec", "-2"), ("menu", "d"), ("menu", "w")]),
    ("double word to byte", [("menu", "d"), ("type", "hex", "89ABCDEF"), ("menu", "b")]),
    ("unsigned byte 200 becomes signed", [("menu", "u"), ("menu", "b"), ("type", "dec", "200"),
                                          ("menu", "s")]),
    ("signed byte to unsigned word", [("menu", "b"), ("type", "dec", "-128"), ("menu", "u"),
                                      ("menu", "w"), ("type", "dec", "65535"), ("menu", "b")]),
    ("double word greyed when unsigned", [("type", "dec", "-5"), ("menu", "u"), ("menu", "d")]),
    ("signedness greyed for double word", [("menu", "d"), ("type", "dec", "-7"), ("menu", "u"),
                                           ("menu", "s")]),
    ("double word back to unsigned word", [("menu", "d"), ("type", "hex", "FFFF8001"), ("menu", "w"),
                                           ("menu", "u")]),
    ("quad word keeps all 64 bits", [("menu", "q"), ("type", "hex", "80000001FFFF8001"), ("menu", "u"),
                                     ("menu", "d"), ("menu", "s"), ("menu", "d"), ("menu", "q")]),
]


class FormatMenu(NubexTestCase):
    def run_case(self, steps):
        program = self.launch(settings=NO_CONFIRM)
        try:
            self.play(program, steps)
        finally:
            program.close()

    def play(self, program, steps):
        model = FormatModel()
        for number, step in enumerate(steps):
            if step[0] == "menu":
                program.menu("f", step[1])
                # A greyed item leaves its menu open; another closes it, and
                # an Escape then would reach the main window.
                if model.menu(step[1]):
                    program.close_menus()
                else:
                    program.wait_menus_closed()
            else:
                program.type_in(step[1], step[2])
                model.type(step[1], step[2])
            with self.subTest(step=number, action=step, expected=repr(model.fmt)):
                self.assertValues(program, model.fmt, model.pattern)
        self.assertEqual(self.quit(program), 0)

    def test_format_changes(self):
        for name, steps in CASES:
            with self.subTest(case=name):
                self.run_case(steps)

    def test_every_format_shows_its_widest_numbers(self):
        # The smallest and largest numbers of each format, typed in decimal,
        # read back in full width.
        program = self.launch(settings=NO_CONFIRM)
        model = FormatModel()
        route = {  # menu letters from the format before
            (16, True): [], (16, False): ["u"], (8, False): ["b"], (8, True): ["s"], (32, True): ["d"]}
        for fmt in (SIGNED_WORD, Format(16, False), Format(8, False), Format(8, True), Format(32, True)):
            for letter in route[(fmt.bits, fmt.signed)]:
                program.menu("f", letter)
                model.menu(letter)
            self.assertEqual((model.fmt.bits, model.fmt.signed), (fmt.bits, fmt.signed))
            low = -(1 << (fmt.bits - 1)) if fmt.signed else 0
            high = (1 << (fmt.bits - 1)) - 1 if fmt.signed else fmt.mask
            for value in (low, high):
                # Decimal magnitudes stop at 2147483647: the smallest double
                # word is typed in hexadecimal.
                smallest_double_word = fmt.bits == 32 and value == low
                with self.subTest(format=repr(fmt), value=value):
                    if smallest_double_word:
                        program.type_in("hex", "80000000")
                    else:
                        program.type_in("dec", str(value))
                    self.assertValues(program, fmt, value)


if __name__ == "__main__":
    run_tests()
