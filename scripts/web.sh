#!/usr/bin/env bash
# Kelvane in a browser: the numeric core, the geometry and the picture compiled to
# WebAssembly with Debian's emscripten, from the same sources as the desktop program (on the
# software back-end of the extended type), with GMP and MPFR built for it by
# scripts/wasm-deps.sh.
#
#   bash scripts/web.sh build    builds into build-web/: the core, kelvane-core.js (a classic
#                                script whose one global, KelvaneCore(options), resolves to
#                                the core object) and kelvane-core.wasm beside it; its CMake
#                                build in build-web/core/ (optimised across its layers at
#                                link time), and the page over it: build-web/site/ (what a school copies to
#                                its web server) and the single file build-web/kelvane.html
#   bash scripts/web.sh build-tests   the same and the unit tests, in build-web/tests/ (scripts/test.sh
#                                web runs them: ctest --test-dir build-web/tests -L unit)
#   bash scripts/web.sh build-bench   the same and the module of the Start alone that the
#                                benchmark page times (bench/web/run.sh)
#   bash scripts/web.sh          builds, then serves build-web/site/ on 127.0.0.1 (the address printed)
#
# Installs what it needs first (scripts/setup.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --web
# emscripten's JavaScript tools load Debian's node modules (acorn), which Debian's node finds
# by itself and another node only through NODE_PATH; its Python tools run on Debian's python3,
# which it is packaged for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
jobs="${KELVANE_JOBS:-$(nproc)}"
source scripts/compiler-cache.sh

# The core's CMake builds for emscripten, in two folders: build-web/core/ the module that the
# page loads and the benchmark's, optimised across the layers at link time, and
# build-web/tests/ the unit tests of its layers, built without it, so that a changed test
# program links again in seconds. Both through ccache where it is installed
# (scripts/compiler-cache.sh).
configure() {
  local folder="$1" deps
  shift
  deps="$(bash scripts/wasm-deps.sh | tail -n 1)"
  # emscripten's toolchain file, with node as the emulator that runs the tests (emcmake would
  # add a flag of node's threads that today's node refuses); without node's fetch, which
  # emscripten 3.1.6's loader would take for a browser's and fail on a file's path.
  cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" -DCMAKE_BUILD_TYPE=Release -DKELVANE_GUI=OFF -DKELVANE_EXTENDED=soft \
    -DKELVANE_WASM_DEPS="$deps" -DKELVANE_E2E=OFF -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON \
    "${compiler_cache[@]}" "$@" >/dev/null
}

# The core module into build-web/, and the targets named of build-web/core/.
build_core() {
  configure build-web/core -DKELVANE_LTO=ON -DBUILD_TESTING=OFF
  cmake --build build-web/core -j"$jobs" --target kelvane_core kelvane_form "$@"
  cp build-web/core/src/web/kelvane-core.js build-web/core/src/web/kelvane-core.wasm build-web/
}

# The unit tests' programs (scripts/test.sh web runs them: ctest --test-dir build-web/tests -L unit).
build_tests() {
  configure build-web/tests -DKELVANE_LTO=OFF -DBUILD_TESTING=ON
  cmake --build build-web/tests -j"$jobs"
}

# The page from src/web/, the panel made from the form table and the core: the site and the
# single file (scripts/web-site.py).
build_page() {
  python3 scripts/web-site.py --core build-web/kelvane-core.js --core build-web/kelvane-core.wasm \
    --form build-web/core/src/web --out build-web
  local file
  for file in build-web/kelvane-core.wasm build-web/kelvane-core.js build-web/kelvane.html; do
    printf '%-28s %8d bytes, %7d gzipped\n' "$file" "$(stat -c %s "$file")" "$(gzip -9 -c "$file" | wc -c)"
  done
}

case "${1:-}" in
  build) build_core && build_page ;;
  build-tests) build_core && build_page && build_tests ;;
  build-bench) build_core kelvane_start_bench && build_page ;;
  "") build_core && build_page && exec python3 scripts/web-serve.py build-web/site ;;
  *) echo "usage: scripts/web.sh [build | build-tests | build-bench]" >&2; exit 2 ;;
esac
