"""The quad word from start to restart, by keyboard on the real program:
Format > Quad word, typing, "+" wrapping round at 64 bits, the 64-box bit
mask, Copy... and Paste... of the 64-bit texts, and the format found again
in the settings after a restart."""

from nubex_driver import (NO_CONFIRM, SIGNED_QUAD_WORD, UNSIGNED_QUAD_WORD, FormatModel,
                          NubexTestCase, run_tests)

SAVES_ON_EXIT = dict(NO_CONFIRM)
SAVES_ON_EXIT[("Options", "SaveSettingsOnExit")] = "Yes"
ALL_ONES = (1 << 64) - 1


class QuadWord(NubexTestCase):
    def choose_format(self, program, model, letter):
        program.menu("f", letter)
        self.assertFalse(model.menu(letter), "Format item %r is greyed" % letter)
        program.wait_menus_closed()

    def test_a_quad_word_from_start_to_restart(self):
        program = self.launch(settings=SAVES_ON_EXIT)
        model = FormatModel()
        self.choose_format(program, model, "q")
        self.choose_format(program, model, "u")
        self.assertEqual(model.fmt.bits, 64)
        self.assertValues(program, UNSIGNED_QUAD_WORD, 0)

        # The hexadecimal field takes all sixteen digits.
        program.type_in("hex", "ffffffffffffffff")
        self.assertValues(program, UNSIGNED_QUAD_WORD, ALL_ONES)

        # "+" (the next tab stop after the hexadecimal field) wraps round to 0.
        program.main_key("alt+h", "Tab", "space")
        self.assertValues(program, UNSIGNED_QUAD_WORD, 0)

        # The bit mask opens on bit 0; Shift+Tab goes round to bit 63, the
        # last stop; Enter is OK.
        program.menu("e", "b")
        window = program.dialog("Bit mask")
        program.key("space", "shift+Tab", "space", "Return")
        program.wait_gone(window)
        self.assertValues(program, UNSIGNED_QUAD_WORD, (1 << 63) | 1)

        # Paste... cuts to the base's longest text: 16 hexadecimal digits of 17.
        program.paste("hex", "123456789ABCDEF01")
        self.assertValues(program, UNSIGNED_QUAD_WORD, 0x123456789ABCDEF0)
        program.paste("dec", "18446744073709551615")
        self.assertValues(program, UNSIGNED_QUAD_WORD, ALL_ONES)
        program.paste("bin", "1" + "0" * 63)
        self.assertValues(program, UNSIGNED_QUAD_WORD, 1 << 63)

        # Signed reads the same 64 bits as the smallest quad word.
        self.choose_format(program, model, "s")
        self.assertValues(program, SIGNED_QUAD_WORD, 1 << 63)
        self.assertEqual(program.copy("dec"), "-9223372036854775808")

        self.assertEqual(self.quit(program), 0)
        settings = program.settings()
        self.assertEqual(settings[("Type", "Length")], "QuadWord")
        self.assertEqual(settings[("Type", "IsSigned")], "Yes")

        restarted = self.launch(settings=settings)
        self.assertValues(restarted, SIGNED_QUAD_WORD, 0)
        restarted.type_in("dec", "-1")
        self.assertValues(restarted, SIGNED_QUAD_WORD, ALL_ONES)
        self.assertEqual(self.quit(restarted), 0)


if __name__ == "__main__":
    run_tests()
