#!/usr/bin/env bash
# Sets up what building and running need, builds Kelvane (without its tests) in build-run/
# and starts it. The folder is its own: the test command's build/ keeps its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build-run -j"$(nproc)" --target kelvane
exec ./build-run/src/kelvane
