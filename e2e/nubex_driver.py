"""Drives the real Larchwood Nubex binary under a private X server, as a person would.

Every test file imports this module. It starts one Xvfb per test file (see
XServer), one program per test (see Nubex), and talks to the program only
through the X server: keystrokes with xdotool, the clipboard with xclip,
window captions with xdotool search. Nothing here reads the program's memory
or its widgets.

Standard library only.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

MAIN_CAPTION = "Larchwood Nubex"
POLL_TIMEOUT = 5.0
POLL_STEP = 0.01


# ---------------------------------------------------------------------------
# The program under test and the project's version

def binary_from_argv():
    """The program path: first command-line argument (removed from argv so
    unittest does not see it), else $NUBEX_BINARY, else the lead's build."""
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        return os.path.abspath(sys.argv.pop(1))
    return os.environ.get("NUBEX_BINARY", os.path.join(ROOT, "build", "src", "app", "nubex"))


def project_version():
    """The version the top-level CMakeLists.txt declares: what the program
    writes as [General] Version into a file that has none."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        match = re.search(r"project\s*\(\s*\w+\s+VERSION\s+([0-9.]+)", f.read())
    if not match:
        raise RuntimeError("no project VERSION in CMakeLists.txt")
    return match.group(1)


# ---------------------------------------------------------------------------
# What the program should show: an independent model of the number formats

class Format:
    """One of the number formats: a width in bits and a signedness."""

    def __init__(self, bits, signed):
        self.bits = bits
        self.signed = signed

    @property
    def mask(self):
        return (1 << self.bits) - 1

    @property
    def length_name(self):
        return {8: "Byte", 16: "Word", 32: "DoubleWord", 64: "QuadWord"}[self.bits]

    def pattern(self, value):
        return value & self.mask

    def hexadecimal(self, value):
        return format(self.pattern(value), "0%dX" % (self.bits // 4))

    def binary(self, value):
        return format(self.pattern(value), "0%db" % self.bits)

    def decimal(self, value):
        p = self.pattern(value)
        if self.signed and p >> (self.bits - 1):
            p -= 1 << self.bits
        return str(p)

    def texts(self, value):
        return {"hex": self.hexadecimal(value), "dec": self.decimal(value), "bin": self.binary(value)}

    def max_length(self, base):
        if base == "hex":
            return self.bits // 4
        if base == "bin":
            return self.bits
        lowest = -(1 << (self.bits - 1)) if self.signed else self.mask
        return len(str(lowest))

    def __repr__(self):
        return "%s %s" % ("signed" if self.signed else "unsigned", self.length_name)


SIGNED_BYTE = Format(8, True)
UNSIGNED_BYTE = Format(8, False)
SIGNED_WORD = Format(16, True)
UNSIGNED_WORD = Format(16, False)
DOUBLE_WORD = Format(32, True)
ALL_FORMATS = [SIGNED_BYTE, UNSIGNED_BYTE, SIGNED_WORD, UNSIGNED_WORD, DOUBLE_WORD]
SIGNED_QUAD_WORD = Format(64, True)
UNSIGNED_QUAD_WORD = Format(64, False)


class FormatModel:
    """What the Format menu should do to a bit pattern and a format; starts
    as a signed word holding 0, as the program does without settings."""

    WIDTHS = {"b": 8, "w": 16, "d": 32, "q": 64}

    def __init__(self):
        self.fmt = SIGNED_WORD
        self.pattern = 0

    def menu(self, letter):
        """The item's command; True when the item is greyed and does nothing."""
        bits, signed = self.fmt.bits, self.fmt.signed
        if letter in self.WIDTHS:
            if letter == "d" and not signed:
                return True  # Double word is greyed for unsigned numbers
            bits = self.WIDTHS[letter]
        else:
            if bits == 32:
                return True  # Signed/Unsigned are greyed for a double word
            signed = letter == "s"
        self.fmt = Format(bits, signed)
        self.pattern &= self.fmt.mask  # the bit pattern stays
        return False

    def type(self, base, text):
        self.pattern = self.fmt.pattern(parse_number(base, text))


def parse_number(base, text):
    """The integer a person means by a text typed or pasted in a base."""
    return int(text, {"hex": 16, "dec": 10, "bin": 2}[base])


# ---------------------------------------------------------------------------
# The settings file

def read_ini(path):
    """{(section, key): value} of an INI file, or None when there is no file."""
    if not os.path.exists(path):
        return None
    values = {}
    section = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].strip()
                continue
            if "=" in line and section is not None:
                key, value = line.split("=", 1)
                values[(section, key.strip())] = value.strip()
    return values


def ini_text(values):
    """INI text for {(section, key): value}, sections in first-seen order."""
    sections = {}
    for (section, key), value in values.items():
        sections.setdefault(section, []).append((key, value))
    out = []
    for section, pairs in sections.items():
        out.append("[%s]" % section)
        out.extend("%s=%s" % pair for pair in pairs)
        out.append("")
    return "\n".join(out)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# ---------------------------------------------------------------------------
# Small helpers

def poll(condition, timeout=POLL_TIMEOUT, step=POLL_STEP):
    """The first true result of condition() within timeout seconds, else the last."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(step)


def peak_memory(program):
    """The program's peak resident memory so far (VmHWM), in bytes."""
    with open("/proc/%d/status" % program.process.pid, encoding="ascii") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmHWM for the program")


def ere_escape(text):
    """A POSIX extended regular expression matching text literally."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def stop_process(process, grace=2.0):
    """Ends one process this module started, by its id: TERM, then KILL."""
    if process is None or process.poll() is not None:
        return
    try:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=grace)
    except (subprocess.TimeoutExpired, ProcessLookupError):
        try:
            process.kill()
            process.wait(timeout=grace)
        except (subprocess.TimeoutExpired, ProcessLookupError):
            pass


def require_tools():
    missing = [t for t in ("Xvfb", "xdotool", "xclip") if shutil.which(t) is None]
    if missing:
        raise RuntimeError("missing tools (Debian packages xvfb, xdotool, xclip): " + ", ".join(missing))


# ---------------------------------------------------------------------------
# The X server

class XServer:
    """One Xvfb on a display number the server picks itself (-displayfd)."""

    def __init__(self):
        require_tools()
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        try:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        finally:
            os.close(read_end)
        if not number.strip().isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not report a display number")
        self.display = ":" + number.decode().strip()
        self.clipboard = Clipboard(self)

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def run(self, *args, timeout=10, check=True):
        return subprocess.run(list(args), env=self.env(), stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=timeout, check=check)

    def xdotool(self, *args, timeout=10, check=True):
        return self.run("xdotool", *args, timeout=timeout, check=check)

    def stop(self):
        if getattr(self, "clipboard", None):
            self.clipboard.stop_all()
        stop_process(self.process)


class Clipboard:
    """The CLIPBOARD selection, through xclip, as another program uses it."""

    def __init__(self, server):
        self.server = server
        self.owners = []  # xclip processes still serving a text
        self.count = 0

    def read(self):
        """The clipboard's text, or None when it has no text."""
        try:
            result = self.server.run("xclip", "-o", "-selection", "clipboard", timeout=3, check=False)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout if result.returncode == 0 else None

    def put(self, text):
        """Another program (xclip) copies text. Returns once it is served."""
        self._reap()
        owner = subprocess.Popen(
            ["xclip", "-quiet", "-i", "-selection", "clipboard"], env=self.server.env(),
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owners.append(owner)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        if not poll(lambda: self.read() == text):
            raise AssertionError("xclip did not take the clipboard with %r" % text)

    def changed_from(self, sentinel, timeout=2.0):
        """The clipboard's text once it is no longer sentinel, else None."""
        def changed():
            text = self.read()
            return text if text is not None and text != sentinel else None
        return poll(changed, timeout)

    def put_sentinel(self):
        """A text no program writes, to tell when the clipboard changes."""
        self.count += 1
        text = "sentinel-%d-%d" % (os.getpid(), self.count)
        self.put(text)
        return text

    def _reap(self):
        self.owners = [p for p in self.owners if p.poll() is None]

    def stop_all(self):
        for owner in self.owners:
            stop_process(owner, grace=1.0)
        self.owners = []


# ---------------------------------------------------------------------------
# Closing a window as a window manager would (WM_DELETE_WINDOW)

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_close_request(display, window):
    """Sends the WM_PROTOCOLS/WM_DELETE_WINDOW client message a window
    manager sends when a person clicks the close box."""
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    x11 = ctypes.CDLL(name)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open display " + display)
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


# ---------------------------------------------------------------------------
# The program

# Keys that choose a base in the Copy/Paste dialogs. They open with Decimal
# checked and focused; Up moves to Hexadecimal, Down to Binary.
BASE_KEYS = {"hex": ["Up"], "dec": [], "bin": ["Down"]}
# Programs still running, for the TERM handler.
LIVE = set()
FIELD_ACCELERATORS = {"hex": "alt+h", "dec": "alt+d", "bin": "alt+b"}


class Nubex:
    """One run of the program with its own settings folder.

    settings: None for no nubex.ini, a dict {(section, key): value}, or a
    text written as is.
    """

    def __init__(self, server, binary, settings=None, extra_env=None):
        self.server = server
        self.binary = binary
        self.dir = tempfile.mkdtemp(prefix="nubex-e2e-")
        self.config_home = os.path.join(self.dir, "config")
        self.runtime_dir = os.path.join(self.dir, "runtime")
        self.home = os.path.join(self.dir, "home")
        for d in (self.config_home, self.runtime_dir, self.home):
            os.makedirs(d)
        os.chmod(self.runtime_dir, 0o700)
        self.ini = os.path.join(self.config_home, "nubex.ini")
        if settings is not None:
            with open(self.ini, "w", encoding="utf-8") as f:
                f.write(settings if isinstance(settings, str) else ini_text(settings))
        self.extra_env = extra_env or {}
        self.process = None
        self.main = None
        self.log_path = os.path.join(self.dir, "program.log")

    # -- life cycle ---------------------------------------------------------

    def start(self, wait_main=True, stderr=subprocess.STDOUT):
        """stderr: where the program's stderr goes (default: the log, with stdout)."""
        self.log = open(self.log_path, "wb")
        env = self.server.env(XDG_CONFIG_HOME=self.config_home, XDG_RUNTIME_DIR=self.runtime_dir,
                              HOME=self.home, QT_QPA_PLATFORM="xcb", **self.extra_env)
        self.process = subprocess.Popen([self.binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=stderr, cwd=self.dir)
        LIVE.add(self)
        if wait_main:
            self.main = self.wait_window(MAIN_CAPTION)
            self.focus(self.main)
        return self

    def close(self):
        LIVE.discard(self)
        stop_process(self.process)
        if getattr(self, "log", None):
            self.log.close()
        self.server.clipboard.stop_all()
        shutil.rmtree(self.dir, ignore_errors=True)

    def output(self):
        """What the program printed so far (for failure messages)."""
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=POLL_TIMEOUT):
        """The exit status, or None when the program is still running."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    # -- windows --------------------------------------------------------------

    def windows(self, caption=None):
        """Ids of this program's visible windows, optionally with exactly this caption."""
        if not self.alive():
            return []
        # --all: the caption and the process must both match (xdotool's
        # default takes either).
        args = ["search", "--all", "--onlyvisible", "--pid", str(self.process.pid)]
        args += ["--name", "^%s$" % ere_escape(caption)] if caption is not None else ["--name", ""]
        result = self.server.xdotool(*args, check=False)
        return [int(w) for w in result.stdout.split()]

    def find_window(self, caption, exclude=()):
        found = [w for w in self.windows(caption) if w not in exclude]
        return found[0] if found else None

    def wait_window(self, caption, exclude=(), timeout=POLL_TIMEOUT):
        window = poll(lambda: self.find_window(caption, exclude) or not self.alive(), timeout)
        if not window or window is True:
            raise AssertionError("no window %r appeared (program %s; output: %s)"
                                 % (caption, "running" if self.alive() else
                                    "ended with %s" % self.process.returncode, self.output()))
        return window

    def wait_window_quietly(self, caption, exclude=(), timeout=POLL_TIMEOUT):
        """The window once it shows, or None (no failure) after timeout seconds."""
        return poll(lambda: self.find_window(caption, exclude), timeout)

    def wait_gone(self, window, timeout=POLL_TIMEOUT):
        gone = poll(lambda: window not in self.windows(), timeout)
        if not gone:
            raise AssertionError("window %#x is still shown" % window)

    def focus(self, window):
        self.server.xdotool("windowfocus", "--sync", str(window), check=False, timeout=POLL_TIMEOUT)

    def dialog(self, caption, timeout=POLL_TIMEOUT):
        """Waits for a dialog (not the main window) and gives it the focus."""
        window = self.wait_window(caption, exclude=(self.main,), timeout=timeout)
        self.focus(window)
        return window

    def answer(self, window, yes):
        """Answers an open Yes/No question: Enter takes Yes, the default
        button; No is the next tab stop, pressed with the space bar."""
        self.focus(window)
        if yes:
            self.key("Return")
        else:
            self.key("Tab", "space")

    def close_request(self, window=None):
        send_close_request(self.server.display, window or self.main)

    # -- keyboard -------------------------------------------------------------

    def key(self, *keys):
        if keys:
            self.server.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self.server.xdotool("type", "--delay", "30", "--", text)

    def main_key(self, *keys):
        """Keys for the main window: gives it the focus first."""
        if not self.alive():
            raise AssertionError("the program has ended (status %s); output: %s"
                                 % (self.process.returncode, self.output()))
        self.focus(self.main)
        self.key(*keys)

    def type_in(self, base, text):
        """Alt+H/D/B moves to the field, which selects its whole text; then
        types, replacing it. The focus first goes to another field, so that
        the field is entered afresh even when it had the focus already."""
        other = "hex" if base != "hex" else "dec"
        self.main_key(FIELD_ACCELERATORS[other], FIELD_ACCELERATORS[base])
        self.type(text)

    def menu(self, popup_letter, item_letter):
        """Alt+<popup letter>, then the item's mnemonic letter, by keyboard."""
        before = set(self.windows())
        self.main_key("alt+" + popup_letter)
        if not poll(lambda: set(self.windows()) - before, timeout=POLL_TIMEOUT):
            raise AssertionError("Alt+%s opened no menu" % popup_letter.upper())
        self.key(item_letter)

    def wait_menus_closed(self):
        """Waits until a chosen item's menu has gone by itself."""
        if not poll(lambda: not [w for w in self.windows() if w != self.main], timeout=POLL_TIMEOUT):
            raise AssertionError("the menu stayed open after its item was chosen")

    def close_menus(self):
        """Leaves a menu still open, as after a greyed item's letter: the
        first Escape closes the popup, the second leaves the menu bar."""
        if not [w for w in self.windows() if w != self.main]:
            return
        self.key("Escape")
        if not poll(lambda: not [w for w in self.windows() if w != self.main], timeout=2):
            raise AssertionError("Escape did not close the open menu")
        self.key("Escape")

    # -- the representation dialogs -------------------------------------------

    def choose(self, caption, base):
        """Opens nothing: answers an open Copy/Paste dialog with a base."""
        window = self.dialog(caption)
        self.key(*BASE_KEYS[base])
        self.key("Return")
        self.wait_gone(window)

    def copy(self, base, shortcut="ctrl+c"):
        """Edit > Copy... in a base; returns the clipboard's text afterwards."""
        sentinel = self.server.clipboard.put_sentinel()
        self.main_key(shortcut)
        self.choose("Copy", base)
        text = self.server.clipboard.changed_from(sentinel)
        if text is None:
            raise AssertionError("Copy in %s left the clipboard unchanged" % base)
        return text

    def values(self):
        """The three representations, read back through Copy..."""
        return {base: self.copy(base) for base in ("hex", "dec", "bin")}

    def paste(self, base, text, shortcut="ctrl+v"):
        """Another program copies text; Edit > Paste... in a base."""
        self.server.clipboard.put(text)
        self.main_key(shortcut)
        self.choose("Paste", base)

    # -- the settings file ----------------------------------------------------

    def settings(self):
        return read_ini(self.ini)


class NubexTestCase(unittest.TestCase):
    """A test case with the module's X server and a helper to start the program."""

    server = None
    binary = None

    def launch(self, settings=None, wait_main=True, extra_env=None):
        program = Nubex(self.server, self.binary, settings, extra_env)
        self.addCleanup(program.close)
        program.start(wait_main=wait_main)
        return program

    def assertValues(self, program, fmt, value, msg=None):
        expected = fmt.texts(value)
        actual = program.values()
        self.assertEqual(actual, expected, msg or "value %d as %r" % (value, fmt))

    def quit(self, program):
        """Alt+X on a program whose settings confirm nothing; returns the status."""
        program.main_key("alt+x")
        status = program.wait_exit()
        self.assertIsNotNone(status, "the program did not end after Alt+X")
        return status


# Settings that keep exit unconfirmed, so that a test can end with Alt+X.
NO_CONFIRM = {("Options", "ConfirmBeforeExit"): "No"}
# A normal close would ask first, and it saves the settings.
ASKS_AND_SAVES = {
    ("Options", "ConfirmBeforeExit"): "Yes",
    ("Options", "SaveSettingsOnExit"): "Yes",
    ("Type", "Length"): "Word",
    ("Type", "IsSigned"): "Yes",
}


def expected_after(settings, **changes):
    """The settings file's values once the program saved them."""
    values = dict(settings)
    values.update({("Type", key): value for key, value in changes.items()})
    values.setdefault(("General", "Version"), project_version())
    return values


def run_tests():
    """Entry point of every test file: python3 FILE.py [BINARY] [unittest args]."""
    binary = binary_from_argv()
    if not os.access(binary, os.X_OK):
        print("e2e: the program %s is not built" % binary, file=sys.stderr)
        sys.exit(1)
    NubexTestCase.binary = binary
    server = None

    def terminated(*_):
        # TERM (as from a test runner giving up): leave no process behind.
        for program in list(LIVE):
            program.close()
        if server:
            server.stop()
        os._exit(143)

    signal.signal(signal.SIGTERM, terminated)
    ok = False
    try:
        server = XServer()
        NubexTestCase.server = server
        program = unittest.main(exit=False, verbosity=2)
        ok = program.result.wasSuccessful()
    finally:
        if server:
            server.stop()
    sys.exit(0 if ok else 1)
