"""Events that must neither crash, hang nor lose the settings: Escape and the
close box on the error box, closing the main window while the error box is
open, the termination signals, the loss of the display, a FIFO in place of the
settings file, and nobody reading stderr."""

import os
import signal
import stat
import time

from nubex_driver import (ASKS_AND_SAVES, MAIN_CAPTION, SIGNED_WORD, Nubex, NubexTestCase, XServer,
                          expected_after, read_ini, run_tests, stop_process)

ERROR_CAPTION = "Application Error"
# Names no number: "Error code = 1. Continue?" at start.
UNSIGNED_DOUBLE_WORD = {**ASKS_AND_SAVES, ("Type", "Length"): "DoubleWord", ("Type", "IsSigned"): "No"}


def still_asking(program, box, seconds=0.7):
    """True when the box is still shown, and the program running, a while later."""
    time.sleep(seconds)
    return program.alive() and box in program.windows(ERROR_CAPTION)


class ErrorBox(NubexTestCase):
    def test_escape_and_close_box_leave_the_question_open(self):
        program = self.launch(settings=UNSIGNED_DOUBLE_WORD, wait_main=False)
        box = program.wait_window(ERROR_CAPTION)
        program.focus(box)
        program.key("Escape")
        self.assertTrue(still_asking(program, box), "Escape answered the question")
        program.close_request(box)
        self.assertTrue(still_asking(program, box), "the close box answered the question")
        program.focus(box)
        program.key("y")
        program.wait_gone(box)
        program.main = program.wait_window(MAIN_CAPTION)
        self.assertValues(program, SIGNED_WORD, 0)

    def test_closing_the_main_window_under_the_box_ends_the_program(self):
        closings = {
            "close box": lambda program: program.close_request(),
            "Edit > Exit": lambda program: program.menu("e", "x"),
        }
        for name, close in closings.items():
            with self.subTest(closing=name):
                program = Nubex(self.server, self.binary)
                self.addCleanup(program.close)
                os.mkdir(program.ini)  # no file can be written there: error 13
                program.start()
                program.menu("o", "c")  # Confirm exit off (no file: it was on)
                program.menu("o", "a")  # Save settings on exit on
                program.menu("o", "s")  # Save settings now
                box = program.wait_window(ERROR_CAPTION)
                os.rmdir(program.ini)  # saving on exit can succeed
                close(program)
                self.assertEqual(program.wait_exit(timeout=3), 0,
                                 "the program did not end: " + program.output())
                # No version: the start-up could not write it.
                self.assertEqual(read_ini(program.ini), {
                    ("Options", "ConfirmBeforeExit"): "No",
                    ("Options", "SaveSettingsOnExit"): "Yes",
                    ("Type", "Length"): "Word",
                    ("Type", "IsSigned"): "Yes"})
                self.assertNotIn(box, program.windows())


class TerminationSignals(NubexTestCase):
    @classmethod
    def setUpClass(cls):
        # The program keeps a signal ignored that it inherits ignored (as
        # under nohup); this test wants them delivered.
        for number in (signal.SIGHUP, signal.SIGINT):
            if signal.getsignal(number) == signal.SIG_IGN:
                signal.signal(number, signal.SIG_DFL)

    def test_each_signal_ends_unasked_with_the_settings_saved(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name):
                program = self.launch(settings=ASKS_AND_SAVES)
                program.menu("f", "b")  # Byte
                program.process.send_signal(number)
                self.assertEqual(program.wait_exit(), 0, program.output())
                self.assertEqual(read_ini(program.ini), expected_after(ASKS_AND_SAVES, Length="Byte"))

    def test_signal_while_the_start_up_error_box_asks(self):
        program = self.launch(settings=UNSIGNED_DOUBLE_WORD, wait_main=False)
        program.wait_window(ERROR_CAPTION)
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0, program.output())
        # It went on with a signed word, and saved that.
        self.assertEqual(read_ini(program.ini),
                         expected_after(UNSIGNED_DOUBLE_WORD, Length="Word", IsSigned="Yes"))


class LostDisplay(NubexTestCase):
    def test_settings_saved_one_line_and_status_1(self):
        server = XServer()  # its own: this test ends it
        self.addCleanup(server.stop)
        program = Nubex(server, self.binary, settings=ASKS_AND_SAVES)
        self.addCleanup(program.close)
        program.start()
        program.menu("f", "b")  # Byte
        stop_process(server.process)
        self.assertEqual(program.wait_exit(), 1, program.output())
        self.assertEqual(program.output().splitlines(),
                         ["nubex: the connection to the display was lost"])
        self.assertEqual(read_ini(program.ini), expected_after(ASKS_AND_SAVES, Length="Byte"))


class NobodyReadingStderr(NubexTestCase):
    def test_warnings_and_a_lost_display_still_end_with_status_1(self):
        server = XServer()  # its own: this test ends it
        self.addCleanup(server.stop)
        program = Nubex(server, self.binary, settings=ASKS_AND_SAVES)
        self.addCleanup(program.close)
        # A runtime folder others may read makes the toolkit warn on stderr
        # at start, where nobody reads any more.
        os.chmod(program.runtime_dir, 0o755)
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            program.start(stderr=write_end)
        finally:
            os.close(write_end)
        program.menu("f", "b")  # Byte
        stop_process(server.process)
        self.assertEqual(program.wait_exit(), 1)
        self.assertEqual(read_ini(program.ini), expected_after(ASKS_AND_SAVES, Length="Byte"))


class FifoAsSettingsFile(NubexTestCase):
    def test_start_up_does_not_wait_and_the_fifo_stays(self):
        program = Nubex(self.server, self.binary)
        self.addCleanup(program.close)
        os.mkfifo(program.ini)
        program.start()  # the main window shows: nothing waited for a writer
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0, program.output())
        self.assertTrue(stat.S_ISFIFO(os.lstat(program.ini).st_mode))


if __name__ == "__main__":
    run_tests()
