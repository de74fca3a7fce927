#!/usr/bin/env bash
# Cross-builds Kelvane and its unit and GUI tests for another processor (the soft back-end of
# the extended type) and runs the tests under qemu's user-mode emulator, on Qt's offscreen
# platform: every pixel and bit as on x86-64.
#
#   bash scripts/test-cross.sh arm64    arm64: build-arm64/, qemu-aarch64-static
#   bash scripts/test-cross.sh s390x    s390x, big-endian: build-s390x/, qemu-s390x-static
#
# The program itself ends up in build-ARCH/src/kelvane. The target's libraries are Debian's
# packages of that architecture, downloaded and unpacked into a sysroot in the user's cache
# folder (~/.cache/kelvane/sysroots/RELEASE-ARCH):
# installing them beside the amd64 ones would make apt upgrade the machine's amd64 libraries
# to the other architecture's versions whenever the two differ.
set -euo pipefail
cd "$(dirname "$0")/.."
arch="${1:-}"
case "$arch" in
  arm64) toolchain=cmake/aarch64-linux-gnu.cmake ;;
  s390x) toolchain=cmake/s390x-linux-gnu.cmake ;;
  *) echo "usage: scripts/test-cross.sh arm64|s390x" >&2; exit 2 ;;
esac
# The cross compiler, the emulator and mmdebstrap.
bash scripts/setup.sh --cross "$arch"

build="build-$arch"
# The sysroot, made once and kept in the user's cache folder for every clone (a clone's
# objects then name the same headers, and ccache hits); made again when it is a week old or
# its list of packages changed.
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
packages="$(bash scripts/setup.sh --list sysroot | paste -sd,)"
sysroots="${XDG_CACHE_HOME:-$HOME/.cache}/kelvane/sysroots"
sysroot="$sysroots/$release-$arch"
mkdir -p "$sysroots"
# Made by one clone at a time, and never while another builds on it.
exec 9>"$sysroot.lock"
flock -x 9
if [ ! -f "$sysroot/.complete" ] || [ "$(cat "$sysroot/.complete")" != "$packages" ] ||
   [ -n "$(find "$sysroot/.complete" -mtime +6)" ]; then
  echo "Making the sysroot $sysroot"
  rm -rf "$sysroot"
  mkdir -p "$sysroot"
  # apt cannot resolve them beside this machine's packages where the two architectures'
  # versions differ and only one can be upgraded (Debian 12's security archive no longer
  # carries s390x): mmdebstrap resolves them among the architecture's own packages of this
  # machine's release and only unpacks them (no package's scripts run).
  mmdebstrap --quiet --mode=unshare --variant=extract --architectures="$arch" \
    --include="$packages" "$release" - |
    tar --extract --exclude=./dev --directory="$sysroot"
  # Absolute links point into the build machine: make them point inside the sysroot.
  find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfnr "$sysroot$(readlink "$link")" "$link"
  done
  printf '%s\n' "$packages" >"$sysroot/.complete"
fi
flock -s 9

jobs="${KELVANE_JOBS:-$(nproc)}"
source scripts/compiler-cache.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_BENCHMARKS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" -DKELVANE_SYSROOT="$sysroot" "${compiler_cache[@]}"
cmake --build "$build" -j"$jobs"
test -x "$build/src/kelvane"
ctest --test-dir "$build" --output-on-failure -L unit -j"$jobs"
