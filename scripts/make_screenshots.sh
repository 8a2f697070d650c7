#!/usr/bin/env bash
# Makes the pictures in docs/screenshots/ again from the real programs, for
# when the look changes: sets everything up, builds the Linux program as
# scripts/run.sh does and Korimbo.scr as scripts/run.sh --windows does, then
# pictures each on an Xvfb of its own (scripts/make_screenshots.py).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target korimbo
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows --target korimbo
exec /usr/bin/python3 scripts/make_screenshots.py build build-windows docs/screenshots
