"""The command line: --help, --version and a refused argument answer without
a display; no display at all, or one named that is not there, ends with one
line and status 1; Qt's own options reach Qt."""

import os
import shutil
import subprocess
import tempfile

from nubex_driver import (LIVE, MAIN_CAPTION, Nubex, NubexTestCase, project_version,
                          run_tests)


def without_display(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra)
    return env


def absent_x_display():
    """An X display number no server holds (Xvfb -displayfd takes the lowest free ones)."""
    for number in range(900, 1000):
        if not any(os.path.exists(path % number) for path in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % number
    raise RuntimeError("no free X display number between 900 and 999")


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
    def run_program(self, *arguments, env=None):
        return subprocess.run([self.binary] + list(arguments), env=without_display(**(env or {})),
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
        line = "nubex: cannot open the display (is DISPLAY or WAYLAND_DISPLAY set?)\n"
        # Nothing at all, and a window system chosen with no display named for it.
        for env in ({}, {"QT_QPA_PLATFORM": "xcb"}):
            with self.subTest(env=env):
                result = self.run_program(env=env)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (1, "", line))

    def test_a_display_named_but_not_there_ends_with_status_1(self):
        x = absent_x_display()
        runtime = tempfile.mkdtemp(prefix="nubex-runtime-")  # holds no Wayland socket
        self.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
        os.chmod(runtime, 0o700)
        wayland = {"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": "nothing"}
        cases = [
            ("DISPLAY", [], {"DISPLAY": x}, "%s (DISPLAY)" % x),
            ("-display", ["-display", x], {}, "%s (-display)" % x),
            ("--display", ["--display", x, "-name", "probe"], {}, "%s (-display)" % x),
            ("WAYLAND_DISPLAY", [], dict(wayland, QT_QPA_PLATFORM="wayland"),
             "nothing (WAYLAND_DISPLAY)"),
            ("Wayland's default", [], {"XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "wayland"},
             "wayland-0 (the default Wayland display)"),
            ("Wayland, then X11", [], dict(wayland, DISPLAY=x),
             "nothing (WAYLAND_DISPLAY) or %s (DISPLAY)" % x),
        ]
        for name, arguments, env, displays in cases:
            with self.subTest(name):
                result = self.run_program(*arguments, env=env)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (1, "", "nubex: cannot open the display %s\n" % displays))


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
