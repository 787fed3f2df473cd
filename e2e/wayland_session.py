"""A private Wayland desktop for end-to-end tests: Weston nested in a window of
a private Xvfb, and the real program on Qt's wayland platform inside it.

Keys go to Weston's window on the X display through xdotool, and Weston hands
them to the focused Wayland window. The clipboard is read and written with
wl-paste and wl-copy (Debian wl-clipboard). xdotool cannot see Wayland
windows, so the program's windows and its keyboard focus are read from its
own protocol trace (WAYLAND_DEBUG=client on its standard error): the
toplevels it creates with their titles, the pop-ups (menus) it opens, and the
keyboard enter and leave events the compositor sends it. Nothing here reads
the program's memory or its widgets.

WaylandNubex is the driver's Nubex on Wayland: the same helpers (type_in,
copy, paste, menu, ...) work unchanged on top of it.

Standard library only.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

from nubex_driver import (LIVE, MAIN_CAPTION, POLL_TIMEOUT, Clipboard, Nubex, NubexTestCase,
                          XServer, binary_from_argv, poll, stop_process)

TEXT_TYPE = "text/plain;charset=utf-8"
WESTON_CLASS = "Weston Compositor"  # the X class of its output window
# Weston's own animations delay the focus after a window closes, and its
# on-screen keyboard (an input method) has no place in a keyboard test.
WESTON_CORE = """\
[core]
idle-time=0

[input-method]
path=
"""
WESTON_NO_ANIMATIONS = """
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


def require_wayland_tools():
    missing = [t for t in ("weston", "wl-copy", "wl-paste") if shutil.which(t) is None]
    if missing:
        raise RuntimeError("missing tools (Debian packages weston, wl-clipboard): " + ", ".join(missing))


class WaylandDesktop:
    """Xvfb with a nested Weston: the display the program and the clipboard
    tools use (WAYLAND_DISPLAY, an absolute socket path) and the X display
    that xdotool sends keys to."""

    def __init__(self, animations=False):
        """animations: Weston's own, as a user has them (a closing window
        fades out before the keyboard goes elsewhere)."""
        require_wayland_tools()
        self.dir = tempfile.mkdtemp(prefix="nubex-wayland-")
        self.runtime_dir = os.path.join(self.dir, "runtime")
        os.makedirs(self.runtime_dir, mode=0o700)
        os.chmod(self.runtime_dir, 0o700)
        config = os.path.join(self.dir, "weston.ini")
        with open(config, "w", encoding="utf-8") as f:
            f.write(WESTON_CORE + ("" if animations else WESTON_NO_ANIMATIONS))
        self.socket = os.path.join(self.runtime_dir, "wayland-nubex")
        self.weston = None
        self.x = XServer()
        self.display = self.x.display
        try:
            self.log = open(os.path.join(self.dir, "weston.log"), "wb")
            env = self.x.env(XDG_RUNTIME_DIR=self.runtime_dir, HOME=self.dir)
            self.weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=wayland-nubex",
                 "--width=800", "--height=600", "--idle-time=0", "--config=" + config],
                env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
                start_new_session=True)
            self.output = poll(self._output_window, timeout=15)
            if not self.output:
                raise RuntimeError("Weston did not start: " + self.weston_log())
        except BaseException:
            self.stop()
            raise
        self.clipboard = WaylandClipboard(self)

    def _output_window(self):
        if self.weston.poll() is not None or not os.path.exists(self.socket):
            return None
        found = self.x.xdotool("search", "--class", "^%s$" % WESTON_CLASS, check=False).stdout.split()
        return int(found[0]) if found else None

    def weston_log(self):
        with open(os.path.join(self.dir, "weston.log"), "rb") as f:
            return f.read().decode(errors="replace")

    def env(self, **extra):
        """An environment for a Wayland client of this desktop, with no X display."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env["WAYLAND_DISPLAY"] = self.socket
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env.update(extra)
        return env

    # A command as a client of this desktop (the X server's, with this env).
    run = XServer.run

    def xdotool(self, *args, timeout=10, check=True):
        """xdotool on the X display, where Weston's window takes the keys."""
        return self.x.xdotool(*args, timeout=timeout, check=check)

    def focus_output(self):
        """Gives Weston's window the X focus, so that typed keys reach Weston."""
        self.xdotool("windowfocus", "--sync", str(self.output), check=False, timeout=POLL_TIMEOUT)

    def stop(self):
        if getattr(self, "clipboard", None):
            self.clipboard.stop_all()
        stop_process(self.weston)
        if getattr(self, "log", None):
            self.log.close()
        self.x.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


class WaylandClipboard(Clipboard):
    """The Wayland clipboard, through wl-copy and wl-paste, as another
    program uses it."""

    def __init__(self, desktop):
        super().__init__(desktop)
        self.desktop = desktop

    def read(self):
        """The clipboard's text, or None when it has no text."""
        try:
            result = self.desktop.run("wl-paste", "--no-newline", "--type", TEXT_TYPE, timeout=3,
                                      check=False)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout if result.returncode == 0 else None

    def put(self, text):
        """Another program (wl-copy) copies text. Returns once it is served."""
        self._reap()
        owner = subprocess.Popen(["wl-copy", "--foreground", "--type", TEXT_TYPE, "--", text],
                                 env=self.desktop.env(), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owners.append(owner)
        if not poll(lambda: self.read() == text):
            raise AssertionError("wl-copy did not take the clipboard with %r" % text)


class ProtocolTrace:
    """The program's windows and keyboard focus, read from its Wayland
    protocol trace. A window is named by a number of its own (object ids are
    reused once destroyed)."""

    # libwayland pads its millisecond clock, which wraps, with blanks.
    REQUEST = re.compile(r"^\[\s*[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)$")
    EVENT = re.compile(r"^\[\s*[\d.]+\] (\w+)@(\d+)\.(\w+)\((.*)\)$")
    NEW_ID = re.compile(r"new id (\w+)@(\d+)")
    SURFACE = re.compile(r"wl_surface@(\d+)")
    TITLE = re.compile(r'^"(.*)"$')

    def __init__(self, path):
        self.path = path

    def state(self):
        """({window: (kind, title)}, focused window or None, keys pressed
        so far) as of now."""
        parsed = self.parse()
        windows = {w: info for w, info in parsed["windows"].items() if info["open"]}
        focused = next((w for w, info in windows.items()
                        if info["surface"] == parsed["keyboard_surface"]), None)
        return ({w: (info["kind"], info["title"]) for w, info in windows.items()}, focused,
                parsed["presses"])

    def parse(self):
        """Everything the trace says as of now: {"windows": {window: {"kind",
        "title", "open", "surface" (the wl_surface id), "requests": [(request,
        arguments)] of its xdg_toplevel and xdg_surface}}, "keyboard_surface",
        "presses" (keys), "pointer": [("enter", surface, x, y) or ("button",
        surface, pressed)]}."""
        xdg_surfaces = {}  # xdg_surface id -> wl_surface id
        live = {}  # (interface, id) -> window number
        windows = {}  # window number -> info
        by_xdg_surface = {}  # xdg_surface id -> window number
        keyboard_surface = None
        pointer_surface = None
        pointer = []
        count = 0
        presses = 0
        try:
            with open(self.path, "rb") as f:
                lines = f.read().decode(errors="replace").splitlines()
        except OSError:
            lines = []
        for line in lines:
            request = self.REQUEST.match(line)
            if request:
                interface, oid, name, args = request.groups()
                new = self.NEW_ID.search(args)
                if interface == "xdg_wm_base" and name == "get_xdg_surface" and new:
                    xdg_surfaces[new.group(2)] = self.SURFACE.search(args).group(1)
                elif interface == "xdg_surface" and name in ("get_toplevel", "get_popup") and new:
                    count += 1
                    live[(new.group(1), new.group(2))] = count
                    by_xdg_surface[oid] = count
                    windows[count] = {"kind": new.group(1), "title": None, "open": True,
                                      "surface": xdg_surfaces.get(oid), "requests": []}
                elif interface == "xdg_surface" and oid in by_xdg_surface:
                    window = windows.get(by_xdg_surface[oid])
                    if window:
                        window["requests"].append((name, args))
                elif interface in ("xdg_toplevel", "xdg_popup"):
                    window = live.get((interface, oid))
                    if window:
                        windows[window]["requests"].append((name, args))
                    title = self.TITLE.match(args)
                    if window and name == "set_title" and title:
                        windows[window]["title"] = title.group(1)
                    elif name == "destroy" and window:
                        windows[live.pop((interface, oid))]["open"] = False
                continue
            event = self.EVENT.match(line)
            if event and event.group(1) == "wl_keyboard":
                if event.group(3) == "enter":
                    surface = self.SURFACE.search(event.group(4))
                    keyboard_surface = surface.group(1) if surface else None
                elif event.group(3) == "leave":
                    keyboard_surface = None
                elif event.group(3) == "key" and event.group(4).endswith(", 1"):
                    presses += 1
            elif event and event.group(1) == "wl_pointer":
                args = event.group(4)
                if event.group(3) == "enter":
                    surface = self.SURFACE.search(args)
                    pointer_surface = surface.group(1) if surface else None
                    x, y = (float(v) for v in args.split(",")[-2:])
                    pointer.append(("enter", pointer_surface, x, y))
                elif event.group(3) == "leave":
                    pointer_surface = None
                elif event.group(3) == "button":
                    pointer.append(("button", pointer_surface, args.endswith(", 1")))
        return {"windows": windows, "keyboard_surface": keyboard_surface, "presses": presses,
                "pointer": pointer}


class WaylandNubex(Nubex):
    """One run of the program on Qt's wayland platform, in a WaylandDesktop."""

    def start(self, wait_main=True):
        self.trace = ProtocolTrace(self.log_path)
        self.log = open(self.log_path, "wb")
        env = self.server.env(XDG_CONFIG_HOME=self.config_home, HOME=self.home, QT_QPA_PLATFORM="wayland",
                              WAYLAND_DEBUG="client", **self.extra_env)
        self.process = subprocess.Popen([self.binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.STDOUT, cwd=self.dir)
        LIVE.add(self)
        if wait_main:
            self.main = self.wait_window(MAIN_CAPTION)
            self.focus(self.main)
        return self

    def output(self):
        """What the program printed, less its protocol trace."""
        trace = re.compile(r"^\[\s*[\d.]+\] ")
        return "\n".join(line for line in super().output().splitlines() if not trace.match(line))

    def clipboard_trace(self, last=40):
        """The last lines of its trace about the keyboard focus, the selection
        and reading it, with their times: what a failed paste waited for."""
        wanted = re.compile(r"wl_keyboard@\d+\.(enter|leave)|wl_data_device@\d+\.selection|"
                            r"-> wl_data_offer@\d+\.receive|xdg_toplevel@\d+\.set_title")
        with open(self.log_path, "rb") as f:
            lines = f.read().decode(errors="replace").splitlines()
        return "\n".join([line for line in lines if wanted.search(line)][-last:])

    def windows(self, caption=None):
        """This program's open windows (toplevels, and pop-up menus when no
        caption is asked for), optionally with exactly this title."""
        if not self.alive():
            return []
        windows = self.trace.state()[0]
        if caption is None:
            return sorted(windows)
        return sorted(w for w, (kind, title) in windows.items()
                      if kind == "xdg_toplevel" and title == caption)

    def focused(self):
        return self.trace.state()[1]

    def focus(self, window):
        """A Wayland client cannot take the focus: this waits until the
        compositor has given the window the keyboard. The trace may lag
        behind (the clipboard tools take the keyboard for a moment), so a
        Shift key, which does nothing here, must reach the window too."""
        self.server.focus_output()

        def has_keyboard():
            _, focused, presses = self.trace.state()
            if focused != window:
                return False
            self.key("shift")
            return poll(lambda: self.trace.state()[1:] == (window, presses + 1), timeout=0.5)

        if not poll(lambda: not self.alive() or has_keyboard()):
            raise AssertionError("window %s did not get the keyboard (windows %r, focus on %r)"
                                 % (window, self.trace.state()[0], self.focused()))

    def choose(self, caption, base):
        """As on X11, then waits for the keyboard to come back to a window of
        the program (the main window, or an error box): the program reads or
        writes the clipboard only then, and a desktop that fades the dialog
        out hands the keyboard back late."""
        super().choose(caption, base)
        if not poll(lambda: not self.alive() or self.focused() is not None, timeout=POLL_TIMEOUT * 2):
            raise AssertionError("the keyboard did not come back after %r (windows %r)"
                                 % (caption, self.trace.state()[0]))

    def close_request(self, window=None):
        raise NotImplementedError("no close request from outside on Wayland")

    # -- the window's frame, as the compositor sees it ------------------------

    def requests(self, window):
        """[(request, arguments)] the program made of the window's
        xdg_toplevel and xdg_surface so far (set_minimized, move, ...)."""
        info = self.trace.parse()["windows"].get(window)
        return info["requests"] if info else []

    def window_size(self, window):
        """The window's size as last given to the compositor (its geometry),
        once it has given one."""
        def sizes():
            return [args for name, args in self.requests(window) if name == "set_window_geometry"]

        if not poll(sizes):
            raise AssertionError("window %s has given no geometry" % window)
        return tuple(int(v) for v in sizes()[-1].split(",")[2:])

    def _pointer_events(self):
        return self.trace.parse()["pointer"]

    def _move_pointer(self, x, y):
        self.server.xdotool("mousemove", "--window", str(self.server.output), str(x), str(y))

    def _enter_after(self, before, surface, timeout):
        """The (x, y) of the pointer's next entry into surface after the
        first `before` pointer events, or None."""
        def entered():
            for event in self._pointer_events()[before:]:
                if event[0] == "enter" and event[1] == surface:
                    return event[2], event[3]
            return None

        return poll(entered, timeout=timeout)

    def window_origin(self, window):
        """Where the window's top left corner is on Weston's output, found
        with the pointer (a client does not know its own place): the pointer
        crosses the output until it enters the window's surface; then, from
        outside every window, it comes back to that place, and the entry
        event says where in the window it is."""
        surface = self.trace.parse()["windows"][window]["surface"]
        self._move_pointer(400, 10)  # the panel: out of every window
        before = len(self._pointer_events())
        crossed = []
        for y in range(40, 600, 60):
            for x in range(10, 800, 90):
                self._move_pointer(x, y)
                crossed.append((x, y))
                if not self._enter_after(before, surface, timeout=0.05):
                    continue
                # The entry may be late on a busy machine: the last places
                # crossed, latest first.
                for place in reversed(crossed[-4:]):
                    self._move_pointer(400, 10)
                    again = len(self._pointer_events())
                    self._move_pointer(*place)
                    inside = self._enter_after(again, surface, timeout=1)
                    if inside:
                        return place[0] - round(inside[0]), place[1] - round(inside[1])
                self._move_pointer(400, 10)
                before = len(self._pointer_events())
        raise AssertionError("the pointer found window %s nowhere" % window)

    def click(self, window, origin, x, y):
        """A left click at (x, y) of the window: true once the window has
        had the press and the release, false when it had no press there (it
        is gone, or something covers it)."""
        surface = self.trace.parse()["windows"][window]["surface"]
        before = len(self._pointer_events())
        self._move_pointer(origin[0] + x, origin[1] + y)
        self.server.xdotool("click", "1")

        def had(pressed):
            return any(event == ("button", surface, pressed)
                       for event in self._pointer_events()[before:])

        if not poll(lambda: had(True)):
            return False
        # A press may start a move of the window, and then the compositor
        # keeps the release to itself: that is waited for only a moment.
        poll(lambda: had(False), timeout=0.3)
        return True


class EndlessOwner:
    """Another program that copied a text that never ends (wayland_owner.cpp,
    built beside the program; ctest names it in NUBEX_WAYLAND_OWNER): it
    sends `text`, then `piece` zero bytes each `pause` seconds, to every
    reader until the reader goes."""

    def __init__(self, desktop, text, piece, pause):
        helper = os.environ.get("NUBEX_WAYLAND_OWNER") or os.path.join(
            os.path.dirname(os.path.dirname(os.path.dirname(NubexTestCase.binary))), "e2e", "wayland_owner")
        self.process = subprocess.Popen([helper, text, str(piece), str(round(pause * 1000))],
                                        env=desktop.env(), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, text=True)
        self.sent = []  # bytes sent to each reader that has gone
        ready, _, _ = select.select([self.process.stdout], [], [], POLL_TIMEOUT * 2)
        if not ready or self.process.stdout.readline().strip() != "ready":
            self.stop()
            raise AssertionError("the endless owner did not take the clipboard")
        self.lines = threading.Thread(target=self._read_lines, daemon=True)
        self.lines.start()

    def _read_lines(self):
        for line in self.process.stdout:
            if line.startswith("sent "):
                self.sent.append(int(line.split()[1]))

    def stop(self):
        stop_process(self.process)
        self.process.stdout.close()


class WaylandTestCase(NubexTestCase):
    """A test case whose programs run in the module's WaylandDesktop."""

    def launch(self, settings=None, wait_main=True, extra_env=None):
        program = WaylandNubex(self.server, self.binary, settings, extra_env)
        self.addCleanup(program.close)
        program.start(wait_main=wait_main)
        return program


def run_tests_on(start_servers):
    """Entry point of a test file whose servers start_servers() starts (and
    hands to the test case classes); it returns them, each with a stop().
    The driver's run_tests, for other kinds of display."""
    binary = binary_from_argv()
    if not os.access(binary, os.X_OK):
        print("e2e: the program %s is not built" % binary, file=sys.stderr)
        sys.exit(1)
    NubexTestCase.binary = binary
    servers = []

    def stop_servers():
        for server in reversed(servers):
            server.stop()

    def terminated(*_):
        # TERM (as from a test runner giving up): leave no process behind.
        for program in list(LIVE):
            program.close()
        stop_servers()
        os._exit(143)

    signal.signal(signal.SIGTERM, terminated)
    ok = False
    try:
        # A TERM while they start waits until they are known, to be stopped.
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
        try:
            servers.extend(start_servers())
        finally:
            signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGTERM})
        ok = unittest.main(exit=False, verbosity=2).result.wasSuccessful()
    finally:
        stop_servers()
    sys.exit(0 if ok else 1)


def run_wayland_tests():
    """Entry point of a Wayland test file: one WaylandDesktop for the file."""
    def start():
        WaylandTestCase.server = WaylandDesktop()
        return [WaylandTestCase.server]

    run_tests_on(start)
