"""Tiny clipboard owners that misbehave, for the end-to-end tests.

Run as a program, one owner takes the CLIPBOARD selection of $DISPLAY and
serves it until it is killed or loses the selection:

    python3 clipboard_owners.py KIND [TARGET ...]

KIND says how it answers a request for the data of one of its targets:
  serve   - with the text of $OWNER_TEXT (UTF-8) in that target's type
  silent  - never: it announces the targets but sends no data
  mute    - never answers anything, not even the list of targets
Every request it receives is written to stdout as one line, the target's
name, so a test can count them; "ready" is written once it owns the
selection. Without TARGETs it offers UTF8_STRING.

The test side uses Owner (below). Standard library only: Xlib through ctypes.
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import threading

SELECTION_REQUEST = 30
SELECTION_CLEAR = 29
SELECTION_NOTIFY = 31
XA_ATOM = 4
PROP_MODE_REPLACE = 0


class _SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class _Selection(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", _SelectionRequest), ("selection", _Selection),
                ("pad", ctypes.c_long * 24)]


def _xlib():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetAtomName.restype = ctypes.c_void_p
    x11.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    return x11


def _serve(kind, target_names, text):
    x11 = _xlib()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("clipboard_owners: cannot open display")
    atom = lambda name: x11.XInternAtom(display, name.encode(), 0)  # noqa: E731
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    clipboard, targets_atom = atom("CLIPBOARD"), atom("TARGETS")
    offered = [atom(name) for name in target_names]
    x11.XSetSelectionOwner(display, clipboard, window, 0)
    if x11.XGetSelectionOwner(display, clipboard) != window:
        sys.exit("clipboard_owners: could not take the clipboard")
    print("ready", flush=True)
    event = _Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == SELECTION_CLEAR:
            return
        if event.type != SELECTION_REQUEST:
            continue
        request = event.request
        name_pointer = x11.XGetAtomName(display, request.target)
        print(ctypes.cast(name_pointer, ctypes.c_char_p).value.decode(), flush=True)
        x11.XFree(name_pointer)
        if kind == "mute" or (kind == "silent" and request.target != targets_atom):
            continue
        prop = request.property or request.target
        if request.target == targets_atom:
            atoms = (ctypes.c_ulong * (len(offered) + 1))(targets_atom, *offered)
            x11.XChangeProperty(display, request.requestor, prop, XA_ATOM, 32, PROP_MODE_REPLACE,
                                atoms, len(offered) + 1)
        elif request.target in offered:
            data = ctypes.create_string_buffer(text, len(text))
            x11.XChangeProperty(display, request.requestor, prop, request.target, 8, PROP_MODE_REPLACE,
                                data, len(text))
        else:
            prop = 0  # refused
        reply = _Event()
        reply.selection.type = SELECTION_NOTIFY
        reply.selection.requestor = request.requestor
        reply.selection.selection = request.selection
        reply.selection.target = request.target
        reply.selection.property = prop
        reply.selection.time = request.time
        x11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(reply))
        x11.XFlush(display)


class Owner:
    """One owner process on a test's X server; counts the requests it got."""

    def __init__(self, server, kind, targets=("UTF8_STRING",), text=""):
        env = server.env(OWNER_TEXT=text)
        self.process = subprocess.Popen([sys.executable, os.path.abspath(__file__), kind, *targets],
                                        env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.requests = []
        self._lock = threading.Lock()
        if self.process.stdout.readline().strip() != "ready":
            self.stop()
            raise RuntimeError("the clipboard owner did not take the clipboard")
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stdout:
            with self._lock:
                self.requests.append(line.strip())

    def count(self, target):
        with self._lock:
            return self.requests.count(target)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=2)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process.stdout:
            self.process.stdout.close()


if __name__ == "__main__":
    targets = sys.argv[2:] or ["UTF8_STRING"]
    _serve(sys.argv[1], targets, os.environ.get("OWNER_TEXT", "").encode())
