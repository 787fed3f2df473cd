#!/bin/sh
# ./dev run builds the program on a machine with only what the program needs:
# configured without its tests, the tree asks for none of the test packages
# (GoogleTest, Google Benchmark) and still holds the program.
# Usage: configure_without_test_packages.sh <cmake> <source dir> <build dir> <generator>
set -eu
cmake=$1 source=$2 build=$3 generator=$4
rm -rf "$build"
"$cmake" -S "$source" -B "$build" -G "$generator" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
if ! "$cmake" --build "$build" --target help | grep -Eq '^(\.\.\. )?nubex(: phony)?$'; then
  echo "the tree configured without tests has no target nubex" >&2
  exit 1
fi
