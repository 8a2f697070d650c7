#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, as root or
# through sudo. Quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libfluidsynth-dev libasound2-dev libpulse-dev timgm6mb-soundfont libxcb1-dev
  fonts-liberation2
  libgtest-dev
  xvfb xdotool x11-utils x11-apps x11-xserver-utils imagemagick python3 python3-pil python3-pytest python3-xlib
  # The window manager of the end-to-end tests that need one.
  openbox
  # A Wayland compositor for the tests, and Qt's Wayland platform for the program.
  weston qt6-wayland
  clang libclang-rt-14-dev libxfixes3 util-linux mount
  libxcb-xtest0-dev
  dpkg-dev desktop-file-utils
  # What Debian's xscreensaver links against, for the test that runs the show
  # as its saver: x11-utils brings them today, named so that it stays so.
  libxi6 libxt6 libxft2 libxinerama1 libxrandr2 libxxf86vm1
  # The Windows program: MinGW-w64 builds it, 64-bit Wine runs its tests
  # (never wine32, which cannot run on a machine without 32-bit support).
  g++-mingw-w64-x86-64-posix wine wine64
  # Wine's own fonts, for the frames and close boxes of its windows.
  fonts-wine
  # The Windows installer: CPack's NSIS generator runs makensis.
  nsis
)
# A sound server whose null sink stands in for a sound device in the music's
# tests and benchmark, on a machine without sound; not where PipeWire serves
# the desktop's sound, since two servers would fight over it.
if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q '^install ok installed$'; then
  packages+=(pulseaudio)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's xscreensaver, only downloaded: the test that runs the show as its
# saver unpacks it into a folder of its own, since an installed one would
# start in every desktop session of the machine. Offline, the test says it
# was skipped rather than this script failing.
xscreensaver_debs=/var/cache/korimbo-test
if ! compgen -G "$xscreensaver_debs/xscreensaver_*.deb" >/dev/null; then
  "${sudo[@]}" mkdir -p "$xscreensaver_debs"
  # As root into a folder of root's: apt's own _apt user could not write there.
  download=("${sudo[@]}" apt-get download -qq -o APT::Sandbox::User=root xscreensaver)
  # A package list older than the mirror names a file the mirror has dropped.
  (cd "$xscreensaver_debs" && { "${download[@]}" || { "${sudo[@]}" apt-get update -qq && "${download[@]}"; }; }) ||
    echo "setup.sh: could not download xscreensaver; its end-to-end test will be skipped" >&2
fi
