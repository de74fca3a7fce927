#!/usr/bin/env bash
# Cross-builds Kelvane and its unit and GUI tests for arm64 (the soft back-end of the
# extended type) and runs the tests under qemu-aarch64-static, on Qt's offscreen platform.
# The program itself ends up in build-arm64/src/kelvane.
#
# The arm64 libraries are Debian's arm64 packages, downloaded with apt-get and unpacked into
# build-arm64/sysroot: installing them beside the amd64 ones would make apt upgrade the
# machine's amd64 libraries to the arm64 packages' versions whenever the two differ.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"; }

# The cross compiler and the emulator.
tools=(g++-aarch64-linux-gnu qemu-user-static)
missing=()
for package in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  apt_get update -q
  apt_get install -y -q "${missing[@]}"
fi

sysroot="$PWD/build-arm64/sysroot"
if [ ! -f "$sysroot/.complete" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
    apt_get update -q
  fi
  if ! apt-cache show libmpfr-dev:arm64 >/dev/null 2>&1; then apt_get update -q; fi
  wanted=(qt6-base-dev:arm64 libgl-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64 libgtest-dev:arm64
          libc6-dev:arm64 libstdc++-12-dev:arm64)
  # Every arm64 package these need, as apt would install them (only simulated).
  mapfile -t debs < <(apt-get -s install "${wanted[@]}" 2>/dev/null | awk '/^Inst [^ ]*:arm64 /{print $2}')
  ((${#debs[@]})) || { echo "apt found no arm64 packages to unpack" >&2; exit 1; }
  rm -rf "$sysroot" build-arm64/debs
  mkdir -p "$sysroot" build-arm64/debs
  (cd build-arm64/debs && apt-get download -q "${debs[@]}")
  for deb in build-arm64/debs/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  # Absolute links point into the build machine: make them point inside the sysroot.
  find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfnr "$sysroot$(readlink "$link")" "$link"
  done
  rm -rf build-arm64/debs
  touch "$sysroot/.complete"
fi

jobs="$(nproc)"
cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_BENCHMARKS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DKELVANE_ARM64_SYSROOT="$sysroot"
cmake --build build-arm64 -j"$jobs"
test -x build-arm64/src/kelvane
ctest --test-dir build-arm64 --output-on-failure -L unit
