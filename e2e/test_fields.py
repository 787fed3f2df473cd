"""The three edit fields: typing in each, reading every representation back
through Edit > Copy..., refused characters, Clear, and the accelerators that
move between fields or open Copy... from anywhere."""

from nubex_driver import (FIELD_ACCELERATORS, NO_CONFIRM, SIGNED_WORD, NubexTestCase, parse_number,
                          run_tests)


class StartUp(NubexTestCase):
    def test_default_format_shows_zero_as_signed_word(self):
        # No settings file: a signed word holding 0.
        program = self.launch(settings=None)
        self.assertValues(program, SIGNED_WORD, 0)

    def test_main_window_caption(self):
        program = self.launch(settings=NO_CONFIRM)
        self.assertEqual(program.windows("Larchwood Nubex"), [program.main])


class Typing(NubexTestCase):
    # (field, text typed); the default format is a signed word.
    CASES = [
        ("dec", "42"),
        ("dec", "-1"),
        ("dec", "32767"),
        ("dec", "-32768"),
        ("dec", "1000"),
        ("hex", "2A"),
        ("hex", "7FFF"),
        ("hex", "8000"),
        ("hex", "ffff"),
        ("hex", "c0de"),
        ("bin", "101010"),
        ("bin", "1111111111111111"),
        ("bin", "1000000000000001"),
    ]

    def test_each_field_rewrites_the_other_two(self):
        program = self.launch(settings=NO_CONFIRM)
        for base, text in self.CASES:
            with self.subTest(field=base, typed=text):
                program.type_in(base, text)
                self.assertValues(program, SIGNED_WORD, parse_number(base, text))
        self.assertEqual(self.quit(program), 0)

    def test_fields_follow_each_character(self):
        # The other fields are rewritten after every character, so a value
        # built up digit by digit reads back right at each step.
        # The field left for the Copy dialog shows the number's own text,
        # which in decimal is the text typed so far.
        program = self.launch(settings=NO_CONFIRM)
        typed = ""
        for digit in "499":
            if typed:
                # Back to the decimal field; End keeps its text and adds to it.
                program.main_key("alt+d", "End")
                program.type(digit)
            else:
                program.type_in("dec", digit)
            typed += digit
            with self.subTest(typed=typed):
                self.assertEqual(program.copy("hex"), SIGNED_WORD.hexadecimal(int(typed)))

    def test_field_accelerators_select_the_whole_text(self):
        # Alt+H/D/B move the focus to their field, which then selects its
        # whole text, so what is typed next replaces it.
        program = self.launch(settings=NO_CONFIRM)
        elsewhere = {"dec": "hex", "bin": "dec", "hex": "bin"}
        for base, first, second in (("dec", "1234", "56"), ("bin", "11", "101"), ("hex", "A", "BC"),
                                    ("dec", "-9", "3")):
            with self.subTest(field=base, first=first, second=second):
                program.main_key(FIELD_ACCELERATORS[base])
                program.type(first)
                program.main_key(FIELD_ACCELERATORS[elsewhere[base]])
                program.main_key(FIELD_ACCELERATORS[base])
                program.type(second)
                self.assertValues(program, SIGNED_WORD, parse_number(base, second))


class RefusedCharacters(NubexTestCase):
    # A refused character beeps and the field shows the number's own text
    # again. Decimal text has no padding, so typing carries on after it; the
    # hexadecimal and binary texts fill their fields to the limit, so the
    # characters typed after the refusal are refused at the limit and the
    # number stays what it was before the refused character.
    CASES = [
        ("dec", "12x3", "123"),
        ("dec", "4.5", "45"),
        ("dec", "7a", "7"),
        ("hex", "1G2", "1"),
        ("hex", "Z", None),
        ("hex", "A-B", "A"),
        ("bin", "1021", "10"),
        ("bin", "11a1", "11"),
    ]

    def test_refused_character_keeps_the_number(self):
        program = self.launch(settings=NO_CONFIRM)
        start = 77
        for base, typed, kept in self.CASES:
            with self.subTest(field=base, typed=typed):
                program.type_in("dec", str(start))
                program.type_in(base, typed)
                # kept None: the whole text was selected and the only
                # character refused, so the number is as before.
                expected = parse_number(base, kept) if kept is not None else start
                self.assertValues(program, SIGNED_WORD, expected)
        self.assertEqual(self.quit(program), 0)


class EditCommands(NubexTestCase):
    def test_ctrl_delete_clears(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "-1234")
        self.assertEqual(program.copy("dec"), "-1234")
        program.main_key("ctrl+Delete")
        self.assertValues(program, SIGNED_WORD, 0)

    def test_copy_from_every_field_and_shortcut(self):
        # Ctrl+C and Ctrl+Insert open Copy... whatever field has the focus,
        # even right after Alt+H/D/B selected that field's text.
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "300")
        for field in ("hex", "dec", "bin"):
            for shortcut in ("ctrl+c", "ctrl+Insert"):
                for base in ("hex", "dec", "bin"):
                    with self.subTest(focus=field, shortcut=shortcut, base=base):
                        program.main_key(FIELD_ACCELERATORS[field])
                        sentinel = program.server.clipboard.put_sentinel()
                        program.key(shortcut)
                        program.choose("Copy", base)
                        text = program.server.clipboard.changed_from(sentinel)
                        self.assertEqual(text, SIGNED_WORD.texts(300)[base])

    def test_copy_dialog_starts_on_decimal(self):
        # Enter straight away takes the checked choice, Decimal.
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("hex", "1F")
        sentinel = program.server.clipboard.put_sentinel()
        program.main_key("ctrl+c")
        window = program.dialog("Copy")
        program.key("Return")
        program.wait_gone(window)
        self.assertEqual(program.server.clipboard.changed_from(sentinel), SIGNED_WORD.decimal(0x1F))

    def test_copy_dialog_focus_starts_on_the_checked_choice(self):
        # The space bar checks the focused choice: at open that is Decimal,
        # the checked one, so Space then Enter still copies in decimal.
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "-20")
        sentinel = program.server.clipboard.put_sentinel()
        program.main_key("ctrl+c")
        window = program.dialog("Copy")
        program.key("space", "Return")
        program.wait_gone(window)
        self.assertEqual(program.server.clipboard.changed_from(sentinel), SIGNED_WORD.decimal(-20))

    def copy_with_keys(self, program, keys):
        """Ctrl+C, the keys in the Copy dialog, Enter; the clipboard's text,
        or None when the dialog put nothing there."""
        sentinel = program.server.clipboard.put_sentinel()
        program.main_key("ctrl+c")
        window = program.dialog("Copy")
        program.key(*keys)
        program.key("Return")
        program.wait_gone(window)
        return program.server.clipboard.changed_from(sentinel)

    def test_copy_arrows_move_and_check(self):
        # From Decimal, checked at open: Up and Left reach Hexadecimal, Down
        # and Right Binary, and back again.
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        texts = SIGNED_WORD.texts(5)
        for keys, base in ((["Up"], "hex"), (["Down"], "bin"), (["Left"], "hex"), (["Right"], "bin"),
                           (["Up", "Down"], "dec"), (["Down", "Up"], "dec"), (["Right", "Left"], "dec")):
            with self.subTest(keys=keys):
                self.assertEqual(self.copy_with_keys(program, keys), texts[base])

    def test_copy_arrows_stay_in_the_radio_group(self):
        # However far the arrows go, they stay on the three choices (never
        # on OK or Cancel), so Enter still copies one of the representations.
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "6")
        texts = set(SIGNED_WORD.texts(6).values())
        for key in ("Up", "Down", "Left", "Right"):
            for count in (2, 3, 4):
                with self.subTest(key=key, count=count):
                    self.assertIn(self.copy_with_keys(program, [key] * count), texts)

    def test_copy_cancel_leaves_the_clipboard(self):
        # Escape cancels, even after another choice was checked.
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "99")
        sentinel = program.server.clipboard.put_sentinel()
        program.main_key("ctrl+c")
        window = program.dialog("Copy")
        program.key("Down", "Escape")
        program.wait_gone(window)
        self.assertTrue(program.alive())
        self.assertIsNone(program.server.clipboard.changed_from(sentinel, timeout=0.5))
        # The program is still usable and the number unchanged.
        self.assertValues(program, SIGNED_WORD, 99)


if __name__ == "__main__":
    run_tests()
