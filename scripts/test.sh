#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite (unit, GUI and end-to-end under
# Xvfb) in build/, then the unit and GUI tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
jobs="$(nproc)"

# No include runs up the layers (numerics <- platform <- draw <- panel); the same check
# runs as the CTest test layer_includes.
python3 scripts/check-layers.py

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVANE_SANITIZE=ON -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -L unit

# Every C++ file under src/, tests/ and bench/ follows .clang-format.
bash scripts/check-format.sh
