#!/usr/bin/env bash
# Sets up, builds and runs the tests, in stages; with no stage named, all of them in this
# order (the test command), else only those named:
#
#   house     no include runs up the layers, every C++ file follows .clang-format
#   build     the whole suite in build/: unit and GUI tests, end-to-end tests under Xvfb,
#             the differential test of the two extended back-ends
#   soft      the unit and GUI tests on the software back-end of the extended type, in build-soft/
#   sanitize  the unit and GUI tests with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
#   fuzz      the libFuzzer targets, in build-fuzz/
#   web       the browser build (scripts/web.sh build-tests): the unit tests of the numerics,
#             geometry, picture and words in WebAssembly under node, in build-web/tests/, the page's tests in
#             headless Chromium and Firefox ESR (tests/web/run.sh), and what Orca speaks and
#             brailles of the page in both (tests/web/page_orca_e2e.py)
#   package   the Debian package: built in a clean chroot with its unit and GUI tests, checked
#             by lintian, its autopkgtests run, its installed files validated, in build-package/
#
# Usage: scripts/test.sh [STAGE...]   e.g. bash scripts/test.sh house build
# Every build but the package's treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
all_stages=(house build soft sanitize fuzz web package)

stages=("$@")
((${#stages[@]})) || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  [[ " ${all_stages[*]} " == *" $stage "* ]] || {
    echo "scripts/test.sh: no stage \"$stage\" (the stages: ${all_stages[*]})" >&2
    exit 2
  }
done

bash scripts/setup.sh --tests
# KELVANE_JOBS caps the build and test jobs on a shared machine; all cores otherwise.
jobs="${KELVANE_JOBS:-$(nproc)}"
# Every build through ccache, one cache for all clones (scripts/compiler-cache.sh).
source scripts/compiler-cache.sh

# The house checks take a second: no include runs up the layers (numerics <- geometry <-
# picture <- words <- lesson <- platform <- draw <- panel; the same check runs as the CTest test layer_includes), and every C++ file
# under src/, tests/ and bench/ follows .clang-format.
stage_house() {
  python3 scripts/check-layers.py
  bash scripts/check-format.sh
}

# Every option the stage relies on is given, so that a build/ configured otherwise by hand
# still runs the whole suite; start.sh and HACKING.md's fast path use folders of their own.
stage_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKELVANE_E2E=ON -DKELVANE_BENCHMARKS=ON \
    -DKELVANE_GUI=ON -DKELVANE_EXTENDED= -DKELVANE_SANITIZE=OFF -DKELVANE_FUZZ=OFF -DKELVANE_WERROR=ON \
    "${compiler_cache[@]}"
  cmake --build build -j"$jobs"
  ctest --test-dir build --output-on-failure -j"$jobs"
}

# The unit and GUI tests again on the software back-end of the extended type (the one every
# processor without the x87 format uses): every pixel and number as on the hardware.
stage_soft() {
  cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_EXTENDED=soft -DKELVANE_BENCHMARKS=OFF \
    -DKELVANE_WERROR=ON "${compiler_cache[@]}"
  cmake --build build-soft -j"$jobs"
  ctest --test-dir build-soft --output-on-failure -L unit -j"$jobs"
}

stage_sanitize() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELVANE_SANITIZE=ON -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON \
    "${compiler_cache[@]}"
  cmake --build build-sanitize -j"$jobs"
  ctest --test-dir build-sanitize --output-on-failure -L unit -j"$jobs"
}

# Fuzzing: the libFuzzer targets over the Qt-free libraries (field text, Float48 and its
# text, the tick plan), built with clang, ASan and UBSan, each for a fixed number of runs
# from the committed seeds in tests/fuzz/corpus (which they only read).
stage_fuzz() {
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="clang++-$(bash scripts/setup.sh --clang-version)" -DKELVANE_FUZZ=ON \
    -DKELVANE_GUI=OFF -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON "${compiler_cache[@]}"
  cmake --build build-fuzz -j"$jobs"
  ctest --test-dir build-fuzz --output-on-failure -L fuzz -j"$jobs"
}

# The browser build: the core compiled to WebAssembly with Debian's emscripten (GMP and MPFR
# for it cached in the user's cache folder by scripts/wasm-deps.sh), its layers' unit tests
# run whole under node, one test per executable, and its JavaScript interface; then the
# page in real browsers.
stage_web() {
  bash scripts/web.sh build-tests
  ctest --test-dir build-web/tests --output-on-failure -L unit -j"$jobs"
  node --no-experimental-fetch --test tests/webcore/
  # The desktop's references of the page's tests: those the build stage made, when it ran
  # before in this run, instead of a build of their own.
  if [[ " ${passed[*]} " == *" build "* ]]; then
    export KELVANE_RENDER="$PWD/build/tests/render/kelvane-render" KELVANE_COUPLING="$PWD/build/tests/web/web_coupling_reference"
  fi
  bash tests/web/run.sh
  # What Orca speaks and brailles of the page in Chromium and Firefox, their windows on an
  # Xvfb; it exits with 77, saying why, where Orca, the display or a browser cannot run.
  local status=0
  python3 tests/web/page_orca_e2e.py --site build-web/site --output-dir build-web/test-output || status=$?
  ((status == 0 || status == 77)) || return "$status"
}

# The Debian package, built in build-package/ as Debian builds it: by sbuild in a clean chroot
# with the Build-Depends only (its unit and GUI tests run in dh_auto_test on the offscreen
# platform), with lintian's check and the autopkgtests in a clean testbed; and its install
# tree: exactly the expected files under /usr, accepted by the desktop entry, AppStream and
# man validators.
stage_package() {
  bash scripts/package.sh
  unpacked="$(mktemp -d)"
  scratch+=("$unpacked")
  dpkg-deb -x build-package/kelvane_*.deb "$unpacked"
  [ "$(ls -A "$unpacked")" = usr ] || { echo "the package installs outside /usr: $(ls -A "$unpacked")" >&2; exit 1; }
  bash scripts/check-install.sh --debian "$unpacked/usr"
}

# At the end, passed or not: each stage's time, and the scratch folders removed.
scratch=()
times=()
passed=()
current=""
summary() {
  local status=$? line
  ((${#scratch[@]})) && rm -rf "${scratch[@]}"
  [ -n "$current" ] && times+=("$(printf '%-9s failed after %d s' "$current" $((SECONDS - start)))")
  echo "== scripts/test.sh: the stages' times"
  for line in "${times[@]}"; do echo "   $line"; done
  printf '   %-9s %d s\n' all "$SECONDS"
  return "$status"
}
trap summary EXIT

for stage in "${stages[@]}"; do
  echo "== scripts/test.sh: stage $stage"
  start=$SECONDS
  current=$stage
  "stage_$stage"
  current=""
  passed+=("$stage")
  times+=("$(printf '%-9s %d s' "$stage" $((SECONDS - start)))")
  echo "== scripts/test.sh: stage $stage passed in $((SECONDS - start)) s"
done
