"""Edit > Paste...: texts another program (xclip) put on the clipboard, in each
base, texts longer than the format's longest text, texts that are no
number, and the shortcuts."""

from nubex_driver import (ALL_FORMATS, DOUBLE_WORD, NO_CONFIRM, SIGNED_WORD, UNSIGNED_BYTE,
                          NubexTestCase, parse_number, run_tests)

PASTE_FAILED_CAPTION = "Can't paste !"


class PasteNumbers(NubexTestCase):
    # (base chosen, clipboard text): texts that are numbers in that base.
    CASES = [
        ("hex", "2A"),
        ("hex", "FFFF"),
        ("hex", "8001"),
        ("hex", "beef"),
        ("hex", "7"),
        ("dec", "42"),
        ("dec", "-1"),
        ("dec", "-32768"),
        ("dec", "32767"),
        ("dec", "0"),
        ("bin", "101010"),
        ("bin", "1111111111111110"),
        ("bin", "1"),
    ]

    def test_paste_in_each_base(self):
        program = self.launch(settings=NO_CONFIRM)
        for base, text in self.CASES:
            with self.subTest(base=base, clipboard=text):
                program.type_in("dec", "5")
                program.paste(base, text)
                self.assertIsNone(program.find_window(PASTE_FAILED_CAPTION))
                self.assertValues(program, SIGNED_WORD, parse_number(base, text))
        self.assertEqual(self.quit(program), 0)

    def test_paste_cuts_to_the_longest_text_of_the_format(self):
        # A signed word has at most 4 hexadecimal and 16 binary digits: the
        # clipboard text is cut there before it is read.
        program = self.launch(settings=NO_CONFIRM)
        fmt = SIGNED_WORD
        for base, text in (("hex", "1234ABCD"), ("hex", "ABCDE"), ("bin", "1010101010101010" + "1111"),
                           ("bin", "0" * 16 + "1")):
            with self.subTest(base=base, clipboard=text):
                program.type_in("dec", "5")
                program.paste(base, text)
                self.assertIsNone(program.find_window(PASTE_FAILED_CAPTION))
                kept = text[:fmt.max_length(base)]
                self.assertValues(program, fmt, parse_number(base, kept))

    def test_paste_cut_follows_the_format(self):
        # After Format > Byte and Unsigned the cut is 2 hexadecimal digits.
        program = self.launch(settings=NO_CONFIRM)
        program.menu("f", "b")
        program.menu("f", "u")
        program.paste("hex", "C3FF")
        self.assertValues(program, UNSIGNED_BYTE, 0xC3)
        program.menu("f", "s")
        program.menu("f", "d")
        program.paste("bin", "1" * 40)
        self.assertValues(program, DOUBLE_WORD, (1 << 32) - 1)

    def test_paste_extremes_of_each_format(self):
        # The lowest and highest number of each format, pasted in decimal
        # (the format comes from the settings file).
        for fmt in ALL_FORMATS:
            settings = {("Options", "ConfirmBeforeExit"): "No", ("Type", "Length"): fmt.length_name,
                        ("Type", "IsSigned"): "Yes" if fmt.signed else "No"}
            program = self.launch(settings=settings)
            try:
                low = -(1 << (fmt.bits - 1)) if fmt.signed else 0
                high = (1 << (fmt.bits - 1)) - 1 if fmt.signed else fmt.mask
                for value in (low, high):
                    text = fmt.decimal(value)
                    if fmt.bits == 32 and value == low:
                        # Decimal magnitudes stop at 2147483647, so the
                        # smallest double word is pasted in its "$" form.
                        text = "$80000000"
                    with self.subTest(format=repr(fmt), clipboard=text):
                        program.type_in("dec", "1")
                        program.paste("dec", text)
                        notice = program.wait_window_quietly(PASTE_FAILED_CAPTION, timeout=0.2)
                        if notice:  # closed, so that the next case can go on
                            program.focus(notice)
                            program.key("Return")
                            program.wait_gone(notice)
                        self.assertIsNone(notice, "%s was refused" % text)
                        self.assertValues(program, fmt, value)
            finally:
                program.close()

    def test_smallest_double_word_in_decimal_is_refused(self):
        # The decimal reader takes magnitudes up to 2147483647 only, with a
        # minus sign too: the smallest double word's own decimal text is
        # no number to it, and the number keeps its value.
        settings = {("Options", "ConfirmBeforeExit"): "No", ("Type", "Length"): "DoubleWord",
                    ("Type", "IsSigned"): "Yes"}
        program = self.launch(settings=settings)
        program.type_in("dec", "5")
        program.paste("dec", DOUBLE_WORD.decimal(-(1 << 31)))
        notice = program.dialog(PASTE_FAILED_CAPTION)
        program.key("Return")
        program.wait_gone(notice)
        self.assertValues(program, DOUBLE_WORD, 5)

    def test_shift_insert_pastes(self):
        program = self.launch(settings=NO_CONFIRM)
        program.paste("dec", "1234", shortcut="shift+Insert")
        self.assertValues(program, SIGNED_WORD, 1234)

    def test_paste_cancel_keeps_the_number(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "321")
        program.server.clipboard.put("7777")
        program.main_key("ctrl+v")
        window = program.dialog("Paste")
        program.key("Escape")
        program.wait_gone(window)
        self.assertValues(program, SIGNED_WORD, 321)


class PasteNoNumber(NubexTestCase):
    # (base chosen, clipboard text that is no number in that base)
    CASES = [
        ("hex", "hello"),
        ("hex", "12G4"),
        ("hex", "0x2A"),
        ("dec", "forty"),
        ("dec", "4 2"),
        ("dec", "2A"),
        ("bin", "102"),
        ("bin", "one"),
    ]

    def test_no_number_shows_notice_and_keeps_the_value(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "-1234")
        for base, text in self.CASES:
            with self.subTest(base=base, clipboard=text):
                program.paste(base, text)
                notice = program.dialog(PASTE_FAILED_CAPTION)
                program.key("Return")
                program.wait_gone(notice)
                self.assertTrue(program.alive())
                self.assertValues(program, SIGNED_WORD, -1234)
        self.assertEqual(self.quit(program), 0)

    def test_escape_closes_the_notice(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("hex", "ABC")
        program.paste("bin", "2")
        notice = program.dialog(PASTE_FAILED_CAPTION)
        program.key("Escape")
        program.wait_gone(notice)
        self.assertTrue(program.alive())
        self.assertValues(program, SIGNED_WORD, 0xABC)


class EmptyClipboard(NubexTestCase):
    def test_ctrl_v_does_nothing_without_text(self):
        # A fresh X server: nobody owns the clipboard.
        self.assertIsNone(self.server.clipboard.read())
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "12")
        program.main_key("ctrl+v")
        # Nothing to wait for: give a dialog ample time to show up.
        self.assertFalse(program.wait_window_quietly("Paste", timeout=1.5))
        self.assertTrue(program.alive())
        # Once the program itself copied a text, Ctrl+V opens Paste...
        self.assertEqual(program.copy("hex"), SIGNED_WORD.hexadecimal(12))
        program.main_key("ctrl+v")
        program.choose("Paste", "hex")
        self.assertValues(program, SIGNED_WORD, 12)


if __name__ == "__main__":
    run_tests()
