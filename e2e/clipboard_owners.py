"""Tiny clipboard owners that misbehave, for the end-to-end tests.

Run as a program, one owner takes the CLIPBOARD selection of $DISPLAY and
serves it until it is killed or loses the selection:

    python3 clipboard_owners.py KIND [TARGET ...]

KIND says how it answers a request for the data of one of its targets:
  serve   - with the text of $OWNER_TEXT (UTF-8) in that target's type
  silent  - never: it announces the targets but sends no data
  mute    - never answers anything, not even the list of targets
  endless - with an incremental (INCR) transfer that never ends: pieces of
            $OWNER_PIECE bytes, the first starting with the text, the rest
            zero bytes
  liar    - with an INCR transfer whose header claims 0x7fffffff bytes, then
            the text in one piece (none when it is empty) and the end
$OWNER_EXTRA_TARGETS more targets (x-nubex-target-N) follow its TARGETs in
the list it gives. Every request it receives is written to stdout as one
line, the target's name, so a test can count them; "ready" is written once
it owns the selection. Without TARGETs it offers UTF8_STRING.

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
PROPERTY_NOTIFY = 28
PROPERTY_DELETE = 1
PROPERTY_CHANGE_MASK = 1 << 22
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


class _Property(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", _SelectionRequest), ("selection", _Selection),
                ("property", _Property), ("pad", ctypes.c_long * 24)]


# An X error (a requestor that went away mid-transfer) must not end the owner.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda *_: 0)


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
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XInternAtoms.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int,
                                 ctypes.c_int, ctypes.POINTER(ctypes.c_ulong)]
    x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return x11


class _Incremental:
    """The pieces still to send of one INCR transfer, one per deletion of
    the requestor's property; None once the end was sent."""

    def __init__(self, kind, text):
        if kind == "liar":
            self.pieces = iter([text] if text else [])
        else:
            piece = int(os.environ.get("OWNER_PIECE", "65536"))
            first = text + bytes(max(piece - len(text), 0))
            self.pieces = iter(_endless(first, bytes(piece)))

    def next_piece(self):
        return next(self.pieces, b"")


def _endless(first, rest):
    yield first
    while True:
        yield rest


def _serve(kind, target_names, text):
    x11 = _xlib()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("clipboard_owners: cannot open display")
    atom = lambda name: x11.XInternAtom(display, name.encode(), 0)  # noqa: E731
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    clipboard, targets_atom, incr = atom("CLIPBOARD"), atom("TARGETS"), atom("INCR")
    offered = [atom(name) for name in target_names]
    extra = int(os.environ.get("OWNER_EXTRA_TARGETS", "0"))
    if extra:
        names = (ctypes.c_char_p * extra)(*[b"x-nubex-target-%d" % i for i in range(extra)])
        atoms = (ctypes.c_ulong * extra)()
        x11.XInternAtoms(display, names, extra, 0, atoms)
        listed = offered + list(atoms)
    else:
        listed = offered
    x11.XSetErrorHandler(_ERROR_HANDLER)
    transfers = {}  # (requestor, property) -> (target, _Incremental)
    x11.XSetSelectionOwner(display, clipboard, window, 0)
    if x11.XGetSelectionOwner(display, clipboard) != window:
        sys.exit("clipboard_owners: could not take the clipboard")
    print("ready", flush=True)
    event = _Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == SELECTION_CLEAR:
            return
        if event.type == PROPERTY_NOTIFY and event.property.state == PROPERTY_DELETE:
            key = (event.property.window, event.property.atom)
            if key in transfers:
                target, transfer = transfers[key]
                piece = transfer.next_piece()
                if not piece:
                    del transfers[key]
                    x11.XSelectInput(display, key[0], 0)
                data = ctypes.create_string_buffer(piece, len(piece))
                x11.XChangeProperty(display, key[0], key[1], target, 8, PROP_MODE_REPLACE, data,
                                    len(piece))
                x11.XFlush(display)
            continue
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
            atoms = (ctypes.c_ulong * (len(listed) + 1))(targets_atom, *listed)
            x11.XChangeProperty(display, request.requestor, prop, XA_ATOM, 32, PROP_MODE_REPLACE,
                                atoms, len(listed) + 1)
        elif request.target in offered and kind in ("endless", "liar"):
            # The requestor deletes the property for each next piece.
            x11.XSelectInput(display, request.requestor, PROPERTY_CHANGE_MASK)
            transfers[(request.requestor, prop)] = (request.target, _Incremental(kind, text))
            size = (ctypes.c_ulong * 1)(0x7fffffff if kind == "liar" else 1 << 30)
            x11.XChangeProperty(display, request.requestor, prop, incr, 32, PROP_MODE_REPLACE, size, 1)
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

    def __init__(self, server, kind, targets=("UTF8_STRING",), text="", piece=65536, extra_targets=0):
        env = server.env(OWNER_TEXT=text, OWNER_PIECE=str(piece), OWNER_EXTRA_TARGETS=str(extra_targets))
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
