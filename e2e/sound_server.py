"""A private sound server for end-to-end tests, and ears on it.

SoundServer starts a PulseAudio of its own (no default script, a null sink,
the native protocol on a private socket) and records the sink's monitor with
parec, so a test can tell whether a program made a sound on it. XBellListener
hears the X server's bell (XKB bell notifications), the sound a program falls
back to where no sound server plays. Both are ended by their ids.

Standard library only.
"""

import array
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import tempfile

from nubex_driver import poll, stop_process

SINK = "nubex_bell"
RATE = 44100  # frames a second, one channel of signed 16-bit samples
LOUD = 1000  # a sample above this (of 32767) is a sound, not silence


class SoundServer:
    def __init__(self):
        missing = [t for t in ("pulseaudio", "parec", "pactl") if shutil.which(t) is None]
        if missing:
            raise RuntimeError("missing tools (Debian packages pulseaudio, pulseaudio-utils): "
                               + ", ".join(missing))
        self.dir = tempfile.mkdtemp(prefix="nubex-sound-")
        runtime = os.path.join(self.dir, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.chmod(runtime, 0o700)
        self.socket = os.path.join(runtime, "pulse", "native")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=self.dir)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"):
            self.env.pop(name, None)
        self.recording_path = os.path.join(self.dir, "monitor.raw")
        self.daemon = self.recorder = None
        self.log = open(os.path.join(self.dir, "pulseaudio.log"), "wb")
        try:
            self.daemon = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "-L", "module-null-sink sink_name=%s" % SINK,
                 "-L", "module-native-protocol-unix auth-anonymous=1"],
                env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.log,
                start_new_session=True)
            if not poll(self._answers, timeout=15):
                raise RuntimeError("PulseAudio did not start: " + self._log())
            self.recorder = subprocess.Popen(
                ["parec", "--device=%s.monitor" % SINK, "--format=s16le", "--rate=%d" % RATE,
                 "--channels=1", "--latency-msec=20", "--raw", self.recording_path],
                env=self.client_env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            # The null sink's clock runs from the start: silence flows at once.
            if not poll(lambda: self._recorded_bytes() > 0, timeout=10):
                raise RuntimeError("parec records nothing from the null sink")
        except BaseException:
            self.stop()
            raise

    def client_env(self):
        """What a client of this server needs in its environment."""
        return {"PULSE_SERVER": "unix:" + self.socket}

    def _answers(self):
        if self.daemon.poll() is not None:
            return False
        env = dict(self.env, **self.client_env())
        return subprocess.run(["pactl", "info"], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=5).returncode == 0

    def _log(self):
        with open(os.path.join(self.dir, "pulseaudio.log"), "rb") as f:
            return f.read().decode(errors="replace")

    def _recorded_bytes(self):
        try:
            return os.path.getsize(self.recording_path)
        except OSError:
            return 0

    def mark(self):
        """A point in the recording to listen from (now)."""
        return self._recorded_bytes() & ~1

    def loudest_since(self, mark):
        """The loudest sample recorded since mark."""
        with open(self.recording_path, "rb") as f:
            f.seek(mark)
            data = f.read()
        samples = array.array("h")
        samples.frombytes(data[:len(data) & ~1])
        return max((abs(s) for s in samples), default=0)

    def heard_within(self, mark, seconds):
        """True as soon as a sound is on the sink after mark; False once
        `seconds` of silence have been recorded after it."""
        needed = mark + int(seconds * RATE) * 2

        def decided():
            if self.loudest_since(mark) > LOUD:
                return "heard"
            if self._recorded_bytes() >= needed:
                return "silent"
            return None

        return poll(decided, timeout=seconds + 5) == "heard"

    def stop(self):
        stop_process(self.recorder)
        stop_process(self.daemon)
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)


# ---------------------------------------------------------------------------
# The X bell, heard through XKB

XKB_USE_CORE_KBD = 0x100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << 8


class _XkbAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong), ("xkb_type", ctypes.c_int),
                ("device", ctypes.c_uint)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xkb", _XkbAnyEvent), ("pad", ctypes.c_long * 24)]


class XBellListener:
    """Counts the bells rung on an X display from its start on."""

    def __init__(self, display):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        x11.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.connection = x11.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError("cannot open display " + display)
        opcode, self.event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not x11.XkbQueryExtension(self.connection, ctypes.byref(opcode), ctypes.byref(self.event_base),
                                     ctypes.byref(error_base), ctypes.byref(major), ctypes.byref(minor)):
            raise RuntimeError("the X server has no XKB")
        x11.XkbSelectEvents(self.connection, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK, XKB_BELL_NOTIFY_MASK)
        x11.XSync(self.connection, 0)
        self.bells = 0

    def count(self):
        """Bells rung so far."""
        self.x11.XSync(self.connection, 0)
        event = _XEvent()
        while self.x11.XPending(self.connection):
            self.x11.XNextEvent(self.connection, ctypes.byref(event))
            if event.type == self.event_base.value and event.xkb.xkb_type == XKB_BELL_NOTIFY:
                self.bells += 1
        return self.bells

    def rung_within(self, before, seconds):
        return bool(poll(lambda: self.count() > before, timeout=seconds))

    def close(self):
        if self.connection:
            self.x11.XCloseDisplay(self.connection)
            self.connection = None
