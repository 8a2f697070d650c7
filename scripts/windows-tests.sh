#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with MinGW-w64 and runs the
# tests under Wine, in a Wine prefix made afresh for each run; arguments go
# to ctest. The build tree is build-windows/, or $KORIMBO_WINDOWS_BUILD.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${KORIMBO_WINDOWS_BUILD:-$source_dir/build-windows}

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build"

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
# No .NET or Gecko to install: the prefix is ready in seconds.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver --kill 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# Debian's Wine names the server's folder in the prefix's file "wineserver",
# which the server writes as it starts; a client that comes meanwhile gives
# up ("please try running the same command again"). So each start of the
# server is waited for, a minute at most.
start_wineserver() {
  wineserver --persistent
  local folder
  for _ in $(seq 600); do
    folder=$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)
    [ -n "$folder" ] && compgen -G "${TMPDIR:-/tmp}/$folder/server-*/socket" >/dev/null && return 0
    sleep 0.1
  done
  echo "windows-tests.sh: the Wine server did not start" >&2
  return 1
}
# One server for the whole run, gone with everything it started at the end.
start_wineserver
trap 'wineserver --kill; wineserver --wait' EXIT
# Making the prefix says what it does on stderr; only a failure matters.
wine wineboot --init 2>"$build/wineboot.log" || { cat "$build/wineboot.log" >&2; exit 1; }
# Windows with no display: Wine's null graphics driver. The desktop takes its
# driver as it starts, so the server and the desktop start again after; the
# session's services start here too, since those that the first test started
# would hold ctest's output open to the end.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>>"$build/wineboot.log" \
  || { cat "$build/wineboot.log" >&2; exit 1; }
wineserver --kill
wineserver --wait
start_wineserver
wine wineboot >/dev/null 2>>"$build/wineboot.log" || { cat "$build/wineboot.log" >&2; exit 1; }
ctest --test-dir "$build" --output-on-failure "$@"
