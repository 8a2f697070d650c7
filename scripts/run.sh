#!/usr/bin/env bash
# Sets everything up, builds, and starts the program: the show by default,
# or whatever arguments are given (/c, /p <window id>, ...). With --windows
# first, the same for Korimbo.scr, cross-built and run under Wine (your own
# Wine prefix, ~/.wine unless WINEPREFIX says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "${1:-}" = --windows ]; then
  shift
  cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build build-windows --target korimbo
  [ $# -gt 0 ] || set -- /s
  exec wine build-windows/Korimbo.scr "$@"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target korimbo
[ $# -gt 0 ] || set -- /s
exec build/korimbo "$@"
