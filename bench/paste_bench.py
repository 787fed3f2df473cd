"""Paste... of a huge clipboard text: how long the program is busy and how
much memory it takes at its peak.

xclip offers MEGABYTES of the digit "1" on the clipboard, once as UTF8_STRING
(as xclip and most X programs do) and once as text/plain;charset=utf-8 only; the program pastes
it in hexadecimal (it reads only the first four digits of a signed word).
Ctrl+C is pressed right after the Paste dialog's Enter: the Copy dialog shows
only once the paste has ended, so the time from Enter to that dialog is the
paste's cost. Memory: the program's VmHWM (peak resident set) from
/proc/PID/status, before and after, and the growth between them.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from nubex_driver import NO_CONFIRM, Nubex, XServer, poll, stop_process  # noqa: E402


def status_kib(pid, field):
    with open("/proc/%d/status" % pid, encoding="ascii") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError("no %s for %d" % (field, pid))


def one_run(server, program_path, text_path, target):
    owner = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard", "-t", target, text_path],
                             env=server.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    program = Nubex(server, program_path, NO_CONFIRM)
    try:
        program.start()
        if not poll(lambda: server.run("xclip", "-o", "-selection", "clipboard", "-t", "TARGETS",
                                       check=False).returncode == 0, timeout=20):
            raise RuntimeError("xclip did not take the clipboard")
        pid = program.process.pid
        before = status_kib(pid, "VmHWM")
        program.main_key("ctrl+v")
        dialog = program.wait_window_quietly("Paste", exclude=(program.main,), timeout=3)
        if not dialog:
            return None  # Paste is greyed: the program sees no text
        program.focus(dialog)
        program.key("Up")
        start = time.monotonic()
        program.key("Return", "ctrl+c")
        copy = program.wait_window("Copy", exclude=(program.main, dialog), timeout=120)
        seconds = time.monotonic() - start
        after = status_kib(pid, "VmHWM")
        program.focus(copy)
        program.key("Escape")
        return seconds, before, after
    finally:
        program.close()
        stop_process(owner)


def main():
    program_path, megabytes, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    if not os.access(program_path, os.X_OK):
        sys.exit("paste_bench: %s is not built" % program_path)
    server = XServer()
    with tempfile.NamedTemporaryFile(prefix="nubex-paste-") as text:
        block = b"1" * (1 << 20)
        for _ in range(megabytes):
            text.write(block)
        text.flush()
        try:
            for target in ("UTF8_STRING", "text/plain;charset=utf-8"):
                results = [one_run(server, program_path, text.name, target) for _ in range(runs)]
                report(megabytes, target, results)
        finally:
            server.stop()


def report(megabytes, target, results):
    if None in results:
        print("Paste... of %d MB as %s: Paste is greyed, the program sees no text" % (megabytes, target))
        return
    print("Paste... of %d MB as %s (%d runs): median busy %.2f s, peak resident %d MiB "
          "(%d MiB before the paste, growth %d MiB)" % (
              megabytes, target, len(results), statistics.median(r[0] for r in results),
              statistics.median(r[2] for r in results) // 1024,
              statistics.median(r[1] for r in results) // 1024,
              statistics.median(r[2] - r[1] for r in results) // 1024))
    for seconds, before, after in results:
        print("  busy %.2f s, VmHWM %d -> %d MiB" % (seconds, before // 1024, after // 1024))


if __name__ == "__main__":
    main()
