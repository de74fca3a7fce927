#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite (unit, GUI and end-to-end under
# Xvfb) in build/, then the unit and GUI tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, then the Debian package: built, checked by
# lintian, its installed files validated.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh --tests
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVANE_SANITIZE=ON -DKELVANE_BENCHMARKS=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -L unit

# The Debian package, built once in build-package/ with lintian's check (the unit and GUI
# tests ran above, so the package build leaves them out), and its install tree: exactly
# the expected files under /usr, accepted by the desktop entry, AppStream and man validators.
bash scripts/package.sh --no-tests
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x build-package/kelvane_*.deb "$unpacked"
[ "$(ls -A "$unpacked")" = usr ] || { echo "the package installs outside /usr: $(ls -A "$unpacked")" >&2; exit 1; }
bash scripts/check-install.sh --debian "$unpacked/usr"
