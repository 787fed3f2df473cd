"""A settings file that names no number (an unsigned double word): the
"Application Error" box at start, No ends at once with status 1 and writes
nothing, Yes goes on with a signed word."""

from nubex_driver import (MAIN_CAPTION, SIGNED_WORD, FormatModel, NubexTestCase, project_version,
                          read_bytes, read_ini, run_tests)

ERROR_CAPTION = "Application Error"
ERROR_EXIT_STATUS = 1  # "Error code = 1. Continue?"


def bad_settings(version):
    settings = {
        ("Options", "ConfirmBeforeExit"): "No",
        ("Options", "SaveSettingsOnExit"): "Yes",  # a normal end would write
        ("Type", "Length"): "DoubleWord",
        ("Type", "IsSigned"): "No",
    }
    if version:
        settings[("General", "Version")] = version
    return settings


class UnsignedDoubleWordInFile(NubexTestCase):
    def test_no_ends_with_status_1_and_writes_nothing(self):
        program = self.launch(settings=bad_settings(project_version()), wait_main=False)
        before = read_bytes(program.ini)
        box = program.wait_window(ERROR_CAPTION)
        program.focus(box)
        program.key("n")
        self.assertEqual(program.wait_exit(), ERROR_EXIT_STATUS)
        self.assertEqual(read_bytes(program.ini), before)

    def test_no_without_version_keeps_options_and_format(self):
        settings = bad_settings(None)
        program = self.launch(settings=settings, wait_main=False)
        box = program.wait_window(ERROR_CAPTION)
        program.focus(box)
        program.key("n")
        self.assertEqual(program.wait_exit(), ERROR_EXIT_STATUS)
        after = read_ini(program.ini)
        after.pop(("General", "Version"), None)
        self.assertEqual(after, settings)

    def test_yes_goes_on_with_a_signed_word(self):
        settings = bad_settings(project_version())
        program = self.launch(settings=settings, wait_main=False)
        box = program.wait_window(ERROR_CAPTION)
        program.focus(box)
        program.key("y")
        program.wait_gone(box)
        program.main = program.wait_window(MAIN_CAPTION)
        self.assertValues(program, SIGNED_WORD, 0)
        program.type_in("dec", "-1")
        self.assertValues(program, SIGNED_WORD, -1)
        # The format menu works from there: Double word is offered again.
        model = FormatModel()
        model.type("dec", "-1")
        program.menu("f", "d")
        model.menu("d")
        self.assertValues(program, model.fmt, model.pattern)
        self.assertEqual(self.quit(program), 0)
        # Saving at exit writes the format the program ended with.
        expected = dict(settings)
        expected[("Type", "Length")] = model.fmt.length_name
        expected[("Type", "IsSigned")] = "Yes"
        self.assertEqual(read_ini(program.ini), expected)


if __name__ == "__main__":
    run_tests()
