#!/usr/bin/env bash
# Installs whatever Kelvane needs on a Debian machine and is missing. Sourced by start.sh
# and test.sh; safe to run again.
set -euo pipefail

packages=(
  g++ cmake make pkg-config           # compiler and build
  qt6-base-dev libgl-dev              # Qt 6 Widgets
  libgtest-dev libbenchmark-dev       # GoogleTest, Google Benchmark
  fonts-liberation                    # the fixed fonts of the panel and the labels
  xvfb xauth xdotool x11-utils imagemagick python3   # the end-to-end tests
  clang-format-14                     # the format check of the test command
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q "${missing[@]}"
fi
