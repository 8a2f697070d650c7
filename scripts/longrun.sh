#!/usr/bin/env bash
# The show for a long time, and its figures:
#  1. 30 minutes' worth of ticks run fast in one process, in a release build:
#     resident memory at the start, along the way and at the end;
#  2. the same in a Clang build with AddressSanitizer and LeakSanitizer: it
#     fails on any leak;
#  3. the show at its real pace in an Xvfb of its own for MINUTES (default
#     10), sampled every half minute: ticks a second and resident memory.
# Nothing here is a test of the suite; it prints, and fails only on a leak or
# a show that does not run.
#
# Usage: scripts/longrun.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
minutes=${1:-10}
# 30 minutes at 64 ticks a second.
fast_ticks=115200
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# Builds show_soak in the tree $1 with the cmake options that follow; quiet
# unless the build fails.
build() {
  local tree=$1
  shift
  mkdir -p "$tree"
  if ! { cmake -S . -B "$tree" "${generator[@]}" -DBUILD_TESTING=ON "$@" &&
         cmake --build "$tree" --target show_soak; } >"$tree/build.log" 2>&1; then
    tail -n 40 "$tree/build.log" >&2
    echo "longrun: the build in $tree failed" >&2
    exit 2
  fi
}
build build-longrun -DCMAKE_BUILD_TYPE=RelWithDebInfo
CC=clang CXX=clang++ build build-lsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORIMBO_SANITIZE=ON

echo "== $fast_ticks ticks, fast, release build"
QT_QPA_PLATFORM=offscreen build-longrun/tests/show_soak ticks $fast_ticks

echo "== $fast_ticks ticks, fast, Clang with LeakSanitizer"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS=suppressions="$source/tests/linux/lsan.supp" build-lsan/tests/show_soak ticks $fast_ticks \
  | grep -E '^(rss_kib_start|rss_kib_end|ticks|show_minutes) '
echo "leaks: none"

echo "== $minutes minutes at the real pace under Xvfb, release build"
display_pipe=$(mktemp -u)
mkfifo "$display_pipe"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_pipe" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$display_pipe"' EXIT
read -r display <"$display_pipe"
DISPLAY=:$display build-longrun/tests/show_soak minutes "$minutes"
