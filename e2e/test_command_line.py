"""The command line: --help, --version and a refused argument answer without
a display; no display at all ends with status 1; Qt's own options reach Qt."""

import os
import subprocess

from nubex_driver import (LIVE, MAIN_CAPTION, Nubex, NubexTestCase, project_version,
                          run_tests)


def without_display(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra)
    return env


class NubexWithArguments(Nubex):
    """The program started with arguments and without DISPLAY in its environment."""

    def __init__(self, server, binary, arguments):
        super().__init__(server, binary)
        self.arguments = arguments

    def start(self, wait_main=True):
        self.log = open(self.log_path, "wb")
        env = without_display(XDG_CONFIG_HOME=self.config_home, XDG_RUNTIME_DIR=self.runtime_dir,
                              HOME=self.home)
        self.process = subprocess.Popen([self.binary] + self.arguments, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, cwd=self.dir)
        LIVE.add(self)
        self.main = self.wait_window(MAIN_CAPTION)
        return self


class Answers(NubexTestCase):
    def run_program(self, *arguments):
        return subprocess.run([self.binary] + list(arguments), env=without_display(),
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=10)

    def test_help_and_version_need_no_display(self):
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                result = self.run_program(option)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith("Usage: nubex "), result.stdout)
                self.assertEqual(result.stderr, "")
        result = self.run_program("--version")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, "nubex (Larchwood Nubex) %s\n" % project_version(), ""))

    def test_a_refused_argument_ends_with_status_2(self):
        usage = self.run_program("--help").stdout
        for arguments, error in ((["--bogus"], "unknown option '--bogus'"),
                                 (["-platform"], "option '-platform' needs a value"),
                                 (["file.txt"], "unexpected argument 'file.txt'")):
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr, "nubex: %s\n%s" % (error, usage))

    def test_no_display_ends_with_status_1(self):
        result = self.run_program()
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot open the display", result.stderr)


class QtOptions(NubexTestCase):
    def test_display_and_name_reach_qt(self):
        # Neither DISPLAY nor QT_QPA_PLATFORM is set: only -display shows the way.
        for form in ("-", "--"):
            with self.subTest(form=form):
                program = NubexWithArguments(
                    self.server, self.binary,
                    [form + "display", self.server.display, form + "name", "probe"])
                self.addCleanup(program.close)
                program.start()
                wm_class = self.server.run("xprop", "-id", str(program.main), "WM_CLASS").stdout
                self.assertTrue(wm_class.split("=", 1)[1].strip().startswith('"probe",'), wm_class)
                program.close()


if __name__ == "__main__":
    run_tests()
