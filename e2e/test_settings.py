"""nubex.ini under $XDG_CONFIG_HOME: what the first start writes, Options >
Save settings now, saving at exit, turning saving at exit off (with Yes
and with No), and starting in the format the file names."""

from nubex_driver import (ALL_FORMATS, MAIN_CAPTION, FormatModel, NubexTestCase, poll, project_version,
                          read_bytes, run_tests)

CONFIRM = ("Options", "ConfirmBeforeExit")
SAVE_ON_EXIT = ("Options", "SaveSettingsOnExit")
LENGTH = ("Type", "Length")
SIGNED = ("Type", "IsSigned")
VERSION = ("General", "Version")

SAVE_OFF_CAPTION = "No longer save settings on exit"


def yes_no(flag):
    return "Yes" if flag else "No"


def format_keys(fmt):
    return {LENGTH: fmt.length_name, SIGNED: yes_no(fmt.signed)}


class SettingsTestCase(NubexTestCase):
    def setUp(self):
        self.version = project_version()

    def wait_settings(self, program, expected):
        """Polls the file until it holds expected; fails with what it holds."""
        poll(lambda: program.settings() == expected)
        self.assertEqual(program.settings(), expected)

    def answer_yes_no(self, program, caption, answer):
        window = program.dialog(caption)
        program.answer(window, yes=answer == "yes")
        program.wait_gone(window)


class FirstStart(SettingsTestCase):
    def test_first_start_writes_only_the_version(self):
        program = self.launch(settings=None)
        self.wait_settings(program, {VERSION: self.version})
        # No settings file: exit is confirmed; Enter answers Yes.
        program.main_key("Escape")
        program.dialog(MAIN_CAPTION)
        program.key("Return")
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(program.settings(), {VERSION: self.version})

    def test_present_version_is_left_alone(self):
        initial = {CONFIRM: "No", VERSION: "1.9.9"}
        program = self.launch(settings=initial)
        before = read_bytes(program.ini)
        program.copy("hex")  # the program is up and running its loop
        self.assertEqual(read_bytes(program.ini), before)
        self.assertEqual(self.quit(program), 0)
        self.assertEqual(read_bytes(program.ini), before)


class SaveSettingsNow(SettingsTestCase):
    # Format menu letters chosen before Options > Save settings now.
    ROUTES = [[], ["b"], ["b", "u"], ["u"], ["d"], ["d", "b", "u", "w"]]

    def test_save_now_writes_options_and_format(self):
        for route in self.ROUTES:
            with self.subTest(route=route):
                initial = {CONFIRM: "No", VERSION: self.version}
                program = self.launch(settings=initial)
                try:
                    model = FormatModel()
                    for letter in route:
                        program.menu("f", letter)
                        model.menu(letter)
                    # Changing the format writes nothing.
                    self.assertEqual(program.settings(), initial)
                    program.menu("o", "s")
                    expected = dict(initial)
                    expected.update({SAVE_ON_EXIT: "No"})
                    expected.update(format_keys(model.fmt))
                    self.wait_settings(program, expected)
                    saved = read_bytes(program.ini)
                    self.assertEqual(self.quit(program), 0)
                    # Saving at exit is off: the exit writes nothing.
                    self.assertEqual(read_bytes(program.ini), saved)
                finally:
                    program.close()

    def test_save_now_writes_the_confirm_toggle(self):
        initial = {CONFIRM: "No", VERSION: self.version}
        program = self.launch(settings=initial)
        program.menu("o", "c")  # Confirm exit on
        self.assertEqual(program.settings(), initial)
        program.menu("o", "s")
        self.wait_settings(program, {CONFIRM: "Yes", SAVE_ON_EXIT: "No", LENGTH: "Word", SIGNED: "Yes",
                                     VERSION: self.version})
        program.menu("o", "c")  # off again
        program.menu("o", "s")
        self.wait_settings(program, {CONFIRM: "No", SAVE_ON_EXIT: "No", LENGTH: "Word", SIGNED: "Yes",
                                     VERSION: self.version})
        self.assertEqual(self.quit(program), 0)


class SaveSettingsOnExit(SettingsTestCase):
    def test_exit_writes_everything_and_next_start_reads_it(self):
        initial = {CONFIRM: "No", SAVE_ON_EXIT: "Yes", VERSION: self.version}
        program = self.launch(settings=initial)
        model = FormatModel()
        for letter in ("b", "u"):
            program.menu("f", letter)
            model.menu(letter)
        self.assertEqual(program.settings(), initial)
        self.assertEqual(self.quit(program), 0)
        expected = dict(initial)
        expected.update(format_keys(model.fmt))
        self.assertEqual(program.settings(), expected)

        # The next start is in that format (the value itself is not kept).
        again = self.launch(settings=read_bytes(program.ini).decode())
        self.assertValues(again, model.fmt, 0)
        again.type_in("hex", "80")
        self.assertValues(again, model.fmt, 0x80)
        self.assertEqual(self.quit(again), 0)

    def test_turning_on_asks_nothing_and_exit_writes(self):
        initial = {CONFIRM: "No", SAVE_ON_EXIT: "No", LENGTH: "Byte", SIGNED: "Yes", VERSION: self.version}
        program = self.launch(settings=initial)
        before = read_bytes(program.ini)
        program.menu("o", "a")
        self.assertIsNone(program.wait_window_quietly(SAVE_OFF_CAPTION, timeout=1.0))
        self.assertEqual(read_bytes(program.ini), before)
        program.menu("f", "w")
        self.assertEqual(self.quit(program), 0)
        expected = dict(initial)
        expected.update({SAVE_ON_EXIT: "Yes", LENGTH: "Word"})
        self.assertEqual(program.settings(), expected)

    def test_turning_off_and_answering_yes_writes_only_that_key(self):
        initial = {CONFIRM: "No", SAVE_ON_EXIT: "Yes", LENGTH: "Word", SIGNED: "Yes", VERSION: self.version}
        program = self.launch(settings=initial)
        program.menu("f", "b")
        program.menu("o", "a")
        self.answer_yes_no(program, SAVE_OFF_CAPTION, "yes")
        expected = dict(initial)
        expected[SAVE_ON_EXIT] = "No"
        self.wait_settings(program, expected)
        self.assertEqual(self.quit(program), 0)
        # Saving at exit is off now: the byte format was not written.
        self.assertEqual(program.settings(), expected)

    def test_turning_off_and_answering_no_writes_nothing(self):
        initial = {CONFIRM: "No", SAVE_ON_EXIT: "Yes", LENGTH: "Word", SIGNED: "Yes", VERSION: self.version}
        program = self.launch(settings=initial)
        before = read_bytes(program.ini)
        program.menu("f", "b")
        program.menu("o", "a")
        self.answer_yes_no(program, SAVE_OFF_CAPTION, "no")
        self.assertTrue(program.alive())
        self.assertEqual(read_bytes(program.ini), before)
        self.assertEqual(self.quit(program), 0)
        # The file still says Yes, but this run no longer saves at exit.
        self.assertEqual(read_bytes(program.ini), before)


class FormatFromFile(SettingsTestCase):
    def test_start_in_the_stored_format(self):
        for fmt in ALL_FORMATS:
            with self.subTest(format=repr(fmt)):
                settings = {CONFIRM: "No", VERSION: self.version}
                settings.update(format_keys(fmt))
                program = self.launch(settings=settings)
                try:
                    self.assertValues(program, fmt, 0)
                    # The top bit alone: its decimal tells the signedness.
                    top = "8" + "0" * (fmt.bits // 4 - 1)
                    program.type_in("hex", top)
                    self.assertValues(program, fmt, int(top, 16))
                    self.assertEqual(self.quit(program), 0)
                    self.assertEqual(program.settings(), settings)
                finally:
                    program.close()


if __name__ == "__main__":
    run_tests()
