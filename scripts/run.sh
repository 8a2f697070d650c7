#!/usr/bin/env bash
# Sets everything up, builds, and starts the program: the show by default,
# or whatever arguments are given (/c, /p <window id>, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target korimbo
[ $# -gt 0 ] || set -- /s
exec build/korimbo "$@"
