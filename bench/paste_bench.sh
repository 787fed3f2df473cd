#!/usr/bin/env bash
# Time and peak memory of Edit > Paste... when another program offers a very
# large text (100 MB by default) on the clipboard, under a private Xvfb.
#
#   bash bench/paste_bench.sh <build-dir> [megabytes] [runs]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: bash bench/paste_bench.sh <build-dir> [megabytes] [runs]" >&2
  exit 2
fi
exec python3 "$(dirname "$0")/paste_bench.py" "$(cd "$1" && pwd)/src/app/nubex" "${2:-100}" "${3:-3}"
