#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, as root or
# through sudo. Quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libfluidsynth-dev libasound2-dev timgm6mb-soundfont libxcb1-dev
  fonts-liberation2
  libgtest-dev
  xvfb xdotool x11-utils x11-apps imagemagick python3 python3-pil
  clang libclang-rt-14-dev libxfixes3 util-linux mount
  libxcb-xtest0-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
