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
# The cross compiler, the emulator, and apt knowing the arm64 packages.
bash scripts/setup.sh --arm64

sysroot="$PWD/build-arm64/sysroot"
if [ ! -f "$sysroot/.complete" ]; then
  mapfile -t wanted < <(bash scripts/setup.sh --list arm64-sysroot)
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
ctest --test-dir build-arm64 --output-on-failure -L unit -j"$jobs"
