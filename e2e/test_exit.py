"""Ending the program: Alt+X, Escape and the window's close request, with
and without Options > Confirm exit, and the exit status."""

from nubex_driver import MAIN_CAPTION, NO_CONFIRM, SIGNED_WORD, NubexTestCase, run_tests

CONFIRM_ON = {("Options", "ConfirmBeforeExit"): "Yes"}

# The ways a person asks to end the program.
ENDINGS = {
    "escape": lambda program: program.main_key("Escape"),
    "alt+x": lambda program: program.main_key("alt+x"),
    "close": lambda program: program.close_request(),
}


class ConfirmedExit(NubexTestCase):
    def question(self, program):
        """The "Confirm exit ?" window: captioned like the main window, not it."""
        return program.dialog(MAIN_CAPTION)

    def test_no_keeps_the_window_and_yes_ends(self):
        for ending, ask in ENDINGS.items():
            for settings in (CONFIRM_ON, None):  # a missing key confirms too
                with self.subTest(ending=ending, settings=settings):
                    program = self.launch(settings=settings)
                    try:
                        program.type_in("dec", "-77")
                        ask(program)
                        window = self.question(program)
                        program.answer(window, yes=False)
                        program.wait_gone(window)
                        self.assertTrue(program.alive())
                        self.assertIn(program.main, program.windows(MAIN_CAPTION))
                        # Still working, with its number.
                        self.assertValues(program, SIGNED_WORD, -77)
                        ask(program)
                        self.question(program)
                        program.key("Return")  # Enter is Yes
                        self.assertEqual(program.wait_exit(), 0)
                    finally:
                        program.close()

    def test_toggling_confirm_exit_from_the_menu(self):
        program = self.launch(settings=NO_CONFIRM)
        program.menu("o", "c")  # on
        program.main_key("Escape")
        window = self.question(program)
        program.answer(window, yes=False)
        program.wait_gone(window)
        self.assertTrue(program.alive())
        program.menu("o", "c")  # off again
        program.main_key("Escape")
        self.assertEqual(program.wait_exit(), 0)


class UnconfirmedExit(NubexTestCase):
    def test_each_ending_ends_at_once(self):
        for ending, ask in ENDINGS.items():
            with self.subTest(ending=ending):
                program = self.launch(settings=NO_CONFIRM)
                try:
                    program.type_in("hex", "1")
                    ask(program)
                    self.assertEqual(program.wait_exit(), 0)
                finally:
                    program.close()


if __name__ == "__main__":
    run_tests()
