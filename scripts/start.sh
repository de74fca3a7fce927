#!/usr/bin/env bash
# Sets up what building and running need, builds Kelvane (without its tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)" --target kelvane
exec ./build/src/kelvane
