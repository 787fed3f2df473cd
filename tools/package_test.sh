#!/usr/bin/env bash
# The Debian package as a user gets it: installs it with apt, checks the
# installed files and starts the installed /usr/bin/nubex under a private
# Xvfb, then removes the package again (also when it was installed before).
# Needs root: it changes the machine.
#
#   bash tools/package_test.sh larchwood-nubex_<version>_<arch>.deb
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: bash tools/package_test.sh <package.deb>" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "package_test: SKIPPED: installing the package needs root"
  exit 0
fi
DEB=$(realpath "$1")
ID=org.larchwood.Nubex
SCRATCH=$(mktemp -d /tmp/nubex-package-test.XXXXXX)
XVFB_PID= PROGRAM_PID=

fail() { echo "package_test: FAILED: $*" >&2; exit 1; }

cleanup() {
  local status=$?
  set +e # every step runs, whatever the one before gave
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null && wait "$PROGRAM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  if dpkg-query -W -f='${Status}' larchwood-nubex 2>/dev/null | grep -q "ok installed"; then
    apt-get purge -y -qq larchwood-nubex >/dev/null
  fi
  rm -rf "$SCRATCH"
  exit "$status"
}
trap cleanup EXIT
trap "exit 143" TERM INT

export DEBIAN_FRONTEND=noninteractive
# Depends alone must be enough to run: no recommended packages.
apt-get install -y -qq --no-install-recommends "$DEB" >"$SCRATCH/apt.log" 2>&1 ||
  { cat "$SCRATCH/apt.log" >&2; fail "apt-get install $DEB"; }
VERSION=$(dpkg-query -W -f='${Version}' larchwood-nubex)

# The installed files.
[ "$(command -v nubex)" = /usr/bin/nubex ] || fail "nubex is not /usr/bin/nubex on PATH"
if ldd /usr/bin/nubex | grep -q "not found"; then fail "a library is missing: $(ldd /usr/bin/nubex)"; fi
desktop-file-validate /usr/share/applications/$ID.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/$ID.metainfo.xml >"$SCRATCH/as.log" 2>&1 ||
  { cat "$SCRATCH/as.log" >&2; fail "appstreamcli validate"; }
# The metadata together with the entry it launches, as a software centre reads them.
dpkg-deb -x "$DEB" "$SCRATCH/tree"
appstreamcli validate-tree --no-net "$SCRATCH/tree" >"$SCRATCH/as.log" 2>&1 ||
  { cat "$SCRATCH/as.log" >&2; fail "appstreamcli validate-tree"; }
for size in 16 22 24 32 48 64 128 256; do
  [ -f /usr/share/icons/hicolor/${size}x${size}/apps/$ID.png ] || fail "no ${size}x${size} icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/$ID.svg ] || fail "no scalable icon"
[ "$(man -w nubex)" = /usr/share/man/man1/nubex.1.gz ] || fail "man nubex finds no page"
MANWIDTH=80 man --warnings nubex >"$SCRATCH/man.txt" 2>"$SCRATCH/man.err" || fail "man nubex"
[ ! -s "$SCRATCH/man.err" ] || fail "man nubex warns: $(cat "$SCRATCH/man.err")"
grep -q "EXIT STATUS" "$SCRATCH/man.txt" || fail "man nubex shows no EXIT STATUS"

# The command line, without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY nubex --version)" = "nubex (Larchwood Nubex) $VERSION" ] ||
  fail "nubex --version is not $VERSION"
env -u DISPLAY -u WAYLAND_DISPLAY nubex --help | grep -q "^Usage: nubex" || fail "nubex --help"

# The window, under a private X server.
mkfifo "$SCRATCH/display"
exec {fd}<>"$SCRATCH/display"
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
read -r -t 15 -u "$fd" NUMBER || fail "Xvfb reported no display"
exec {fd}>&-
export DISPLAY=:$NUMBER
mkdir -p "$SCRATCH/config" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
XDG_CONFIG_HOME=$SCRATCH/config XDG_RUNTIME_DIR=$SCRATCH/runtime /usr/bin/nubex \
  >"$SCRATCH/nubex.log" 2>&1 &
PROGRAM_PID=$!
timeout 10 xdotool search --sync --all --onlyvisible --pid "$PROGRAM_PID" --name '^Larchwood Nubex$' \
  >/dev/null || fail "the installed program showed no window: $(cat "$SCRATCH/nubex.log")"

kill "$PROGRAM_PID" && wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=
apt-get purge -y -qq larchwood-nubex >/dev/null || fail "apt-get purge"
[ ! -e /usr/bin/nubex ] || fail "/usr/bin/nubex is still there after removal"
echo "package_test: passed ($(basename "$DEB") installed, started and removed)"
