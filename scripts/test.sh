#!/usr/bin/env bash
# Sets everything up, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; arguments go to ctest (-L quick: the unit tests only).
# The end-to-end tests start X servers of their own. Tests that install into
# the running system run only with KORIMBO_SYSTEM_TESTS=1, as CI sets it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORIMBO_SANITIZE=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-test
cd build-test
ctest --output-on-failure --timeout 600 -j2 "$@"
