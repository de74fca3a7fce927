#!/usr/bin/env bash
# The page's tests in Debian's headless Chromium and Firefox ESR (tests/web/page.test.mjs, and
# the interaction cases of tests/interaction/cases.json in interaction.test.mjs),
# against the page that `bash scripts/web.sh build` built in build-web/ and the desktop's
# pictures from kelvane-render and its y2 coupling (KELVANE_RENDER and KELVANE_COUPLING, or
# built here in build-web/native/).
# puppeteer-core and axe-core come from the npm registry at the versions of package-lock.json;
# no browser is downloaded. Arguments go on to node's test runner, e.g.
#   bash tests/web/run.sh --test-name-pattern=axe
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
bash "$source_dir/scripts/setup.sh" --web   # the browsers, node and npm
export KELVANE_WEB="${KELVANE_WEB:-$source_dir/build-web}"
[ -f "$KELVANE_WEB/site/index.html" ] && [ -f "$KELVANE_WEB/kelvane.html" ] || {
  echo "tests/web/run.sh: no page in $KELVANE_WEB: run bash scripts/web.sh build first" >&2
  exit 2
}

# The desktop's references, native on the machine's own back-end: its Start (kelvane-render)
# and its y2 coupling (tests/web/coupling_reference.cpp).
targets=(web_coupling_reference)
if [ -e "$source_dir/tests/render/CMakeLists.txt" ]; then
  targets+=(kelvane-render)
else
  echo "tests/web/run.sh: no kelvane-render in this tree: the comparisons with the desktop's pictures are skipped" >&2
  export KELVANE_RENDER=none
fi
if [ -z "${KELVANE_RENDER:-}" ] || [ -z "${KELVANE_COUPLING:-}" ]; then
  native="$source_dir/build-web/native"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$source_dir" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_GUI=OFF -DBUILD_TESTING=ON \
    -DKELVANE_E2E=OFF -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build "$native" -j"${KELVANE_JOBS:-$(nproc)}" --target "${targets[@]}"
  export KELVANE_RENDER="${KELVANE_RENDER:-$native/tests/render/kelvane-render}"
  export KELVANE_COUPLING="${KELVANE_COUPLING:-$native/tests/web/web_coupling_reference}"
fi

# The drivers, installed again only when package-lock.json changed.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed"
fi

cd "$here"
exec node --test --test-reporter=spec --test-concurrency=1 "$@" page.test.mjs interaction.test.mjs
