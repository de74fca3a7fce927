#!/usr/bin/env bash
# Installs whatever Kelvane needs on a Debian machine and is missing. Sourced by start.sh
# (what building and running need) and, with --tests, by test.sh and package.sh (also what
# the tests and the packaging check need); safe to run again.
set -euo pipefail

packages=(
  g++ cmake make pkg-config           # compiler and build
  qt6-base-dev libgl-dev              # Qt 6 Widgets
  libmpfr-dev                         # GNU MPFR: the soft extended type, sine, cosine, digits
  fonts-liberation                    # the fixed fonts of the panel and the labels
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev libbenchmark-dev       # GoogleTest, Google Benchmark
    xvfb xauth xdotool x11-utils imagemagick python3   # the end-to-end tests and the screenshot
    build-essential dpkg-dev debhelper lintian   # building the Debian package and checking it
    desktop-file-utils appstream man-db          # validating the desktop entry, metainfo, manual page
    clang-14 libclang-rt-14-dev libgmp-dev       # the fuzz targets: libFuzzer and their exact reference
    clang-format-14                              # the format check
    dbus at-spi2-core python3-pyatspi            # the accessibility test: its own D-Bus session and AT-SPI bus
  )
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q "${missing[@]}"
fi
