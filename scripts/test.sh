#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite (unit, GUI, end-to-end under Xvfb and
# the differential test of the two extended back-ends) in build/, the unit and GUI tests on
# the software back-end in build-soft/, the unit and GUI tests again with AddressSanitizer
# and UndefinedBehaviorSanitizer in build-sanitize/, the fuzz targets in build-fuzz/, then
# the Debian package: built, checked by lintian, its installed files validated. Every build
# but the package's treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh --tests
jobs="$(nproc)"

# The house checks first, as they take a second: no include runs up the layers
# (numerics <- platform <- draw <- panel; the same check runs as the CTest test
# layer_includes), and every C++ file under src/, tests/ and bench/ follows .clang-format.
python3 scripts/check-layers.py
bash scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKELVANE_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure

# The unit and GUI tests again on the software back-end of the extended type (the one every
# processor without the x87 format uses): every pixel and number as on the hardware.
cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_SOFT_EXTENDED=ON -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON
cmake --build build-soft -j"$jobs"
ctest --test-dir build-soft --output-on-failure -L unit

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVANE_SANITIZE=ON -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -L unit

# Fuzzing: the libFuzzer targets over the Qt-free libraries (field text, Float48 and its
# text, the tick plan), built with clang, ASan and UBSan, each for a fixed number of runs
# from the committed seeds in tests/fuzz/corpus (which they only read).
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DKELVANE_FUZZ=ON \
  -DKELVANE_GUI=OFF -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure -L fuzz -j"$jobs"

# The Debian package, built once in build-package/ as a packager builds it (its unit and GUI
# tests run in dh_auto_test on the offscreen platform) with lintian's check, and its install
# tree: exactly the expected files under /usr, accepted by the desktop entry, AppStream and
# man validators.
bash scripts/package.sh
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x build-package/kelvane_*.deb "$unpacked"
[ "$(ls -A "$unpacked")" = usr ] || { echo "the package installs outside /usr: $(ls -A "$unpacked")" >&2; exit 1; }
bash scripts/check-install.sh --debian "$unpacked/usr"
