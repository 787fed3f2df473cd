#!/usr/bin/env bash
# Start-up time and resident memory of the program, side by side with xcalc
# (Debian x11-apps) and, when it is built, a bare Qt 6 dialog with the same
# controls (bench/bare_qt_dialog.cpp), started the same way, under one
# private Xvfb. Further programs can be named NAME=PATH, for example the
# installed package's binary: installed=/usr/bin/nubex.
#
#   bash bench/program_bench.sh <build-dir> [runs] [NAME=PATH]...
#
# Start-up time: from just before the process is started to the X server's
# MapNotify for its first top-level window (the X connection listens on the
# root window, so no polling delay is added). Memory: VmRSS from
# /proc/PID/status half a second after that window is mapped. Both programs
# run RUNS times (default 10) in turns, with and without
# QT_XCB_GL_INTEGRATION=none, each time with an empty settings folder (the
# first start: the program writes its settings file), and once more with the
# settings file a first start leaves (every later start); the table shows
# medians and ratios (to xcalc and to the bare Qt dialog, the floor of a Qt
# program's start-up).
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: bash bench/program_bench.sh <build-dir> [runs]" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
PROGRAM=$BUILD/src/app/nubex
RUNS=${2:-10}
shift $(($# < 2 ? $# : 2))
EXTRA=("$@")
if [ -x "$BUILD/bench/bare_qt_dialog" ]; then
  EXTRA=("qt-bare=$BUILD/bench/bare_qt_dialog" "${EXTRA[@]}")
fi
if [ ! -x "$PROGRAM" ]; then
  echo "program_bench: $PROGRAM is not built" >&2
  exit 1
fi
for tool in Xvfb xcalc python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "program_bench: $tool is missing (Debian packages xvfb, x11-apps, python3)" >&2
    exit 1
  fi
done

exec python3 - "$PROGRAM" "$RUNS" "$(command -v xcalc)" "${EXTRA[@]}" <<'PYTHON'
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

program, runs, xcalc = sys.argv[1], int(sys.argv[2]), sys.argv[3]
extra = [tuple(arg.split("=", 1)) for arg in sys.argv[4:]]

# --- Xvfb on a display number it picks itself --------------------------------
read_end, write_end = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL, start_new_session=True)
os.close(write_end)
number = b""
while not number.endswith(b"\n"):
    chunk = os.read(read_end, 16)
    if not chunk:
        break
    number += chunk
os.close(read_end)
display = ":" + number.decode().strip()

# --- an X connection that hears every top-level window being mapped -------------
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

connection = None
for _ in range(100):
    connection = x11.XOpenDisplay(display.encode())
    if connection:
        break
    time.sleep(0.05)
if not connection:
    xvfb.kill()
    sys.exit("program_bench: cannot open " + display)
x11.XSelectInput(connection, x11.XDefaultRootWindow(connection), SUBSTRUCTURE_NOTIFY_MASK)
x11.XFlush(connection)
fd = x11.XConnectionNumber(connection)


def drain():
    event = XEvent()
    while x11.XPending(connection):
        x11.XNextEvent(connection, ctypes.byref(event))


def wait_first_map(deadline):
    """Monotonic time of the first MapNotify of a managed top-level window."""
    event = XEvent()
    while True:
        while x11.XPending(connection):
            x11.XNextEvent(connection, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                return time.monotonic()
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        select.select([fd], [], [], left)


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


# What a first start leaves in the settings folder.
FIRST_START_SETTINGS = "[General]\nVersion=2.0.0\n"


def measure(command, extra_env, settings=None):
    scratch = tempfile.mkdtemp(prefix="nubex-bench-")
    try:
        runtime = os.path.join(scratch, "runtime")
        config = os.path.join(scratch, "config")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(config)
        if settings is not None:
            with open(os.path.join(config, "nubex.ini"), "w") as f:
                f.write(settings)
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config,
                   HOME=scratch, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_XCB_GL_INTEGRATION", None)
        env.update(extra_env)
        drain()
        start = time.monotonic()
        process = subprocess.Popen([command], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=scratch)
        try:
            mapped = wait_first_map(start + 20)
            if mapped is None:
                raise RuntimeError("%s showed no window within 20 s" % command)
            time.sleep(0.5)
            rss = rss_kib(process.pid)
        finally:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return (mapped - start) * 1000.0, rss
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


configs = [("default", {}, None),
           ("QT_XCB_GL_INTEGRATION=none", {"QT_XCB_GL_INTEGRATION": "none"}, None),
           ("default, later start", {}, FIRST_START_SETTINGS)]
programs = [("nubex", program)] + extra + [("xcalc", xcalc)]
results = {}
try:
    # One warm-up each, so that the first measured run does not pay for a cold disk cache.
    for _, command in programs:
        measure(command, {})
    for config, extra, settings in configs:
        for _ in range(runs):
            for name, command in programs:  # in turns: both see the same machine state
                results.setdefault((name, config), []).append(measure(command, extra, settings))
finally:
    x11.XCloseDisplay(connection)
    xvfb.terminate()
    try:
        xvfb.wait(timeout=5)
    except subprocess.TimeoutExpired:
        xvfb.kill()

print("program_bench: %d runs each under Xvfb %s; start = process start to first window mapped"
      % (runs, display))
header = "%-15s %-28s %10s %10s %10s %10s" % ("program", "environment", "start ms", "min ms", "max ms",
                                              "RSS MiB")
print(header)
print("-" * len(header))
medians = {}
for config, _, _ in configs:
    for name, _ in programs:
        times = [t for t, _ in results[(name, config)]]
        rss = [r for _, r in results[(name, config)] if r is not None]
        medians[(name, config)] = (statistics.median(times), statistics.median(rss) / 1024.0)
        print("%-15s %-28s %10.1f %10.1f %10.1f %10.1f" % (name, config, medians[(name, config)][0],
                                                        min(times), max(times), medians[(name, config)][1]))
    # Ratios of medians to xcalc and, where it runs, to the bare Qt dialog (the
    # floor a Qt program's start-up can reach); the memory difference in MiB.
    floors = ["xcalc"] + (["qt-bare"] if ("qt-bare", config) in medians else [])
    for floor in floors:
        f = medians[(floor, config)]
        for name, _ in programs[:-1]:
            if name == floor:
                continue
            n = medians[(name, config)]
            print("%-15s %-28s %9.2fx %10s %10s %9.2fx %+.1f MiB" % (
                name + "/" + floor, config, n[0] / f[0], "", "", n[1] / f[1], n[1] - f[1]))
PYTHON
