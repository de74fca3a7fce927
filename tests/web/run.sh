#!/usr/bin/env bash
# The page's tests in Debian's headless Chromium and Firefox ESR (tests/web/page.test.mjs),
# against the page that `bash scripts/web.sh build` built in build-web/ and the desktop's
# pictures from kelvane-render (KELVANE_RENDER, or built here in build-web/native/).
# puppeteer-core and axe-core come from the npm registry at the versions of package-lock.json;
# no browser is downloaded. Arguments go on to node's test runner, e.g.
#   bash tests/web/run.sh --test-name-pattern=axe
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
export KELVANE_WEB="${KELVANE_WEB:-$source_dir/build-web}"
[ -f "$KELVANE_WEB/site/index.html" ] && [ -f "$KELVANE_WEB/kelvane.html" ] || {
  echo "tests/web/run.sh: no page in $KELVANE_WEB: run bash scripts/web.sh build first" >&2
  exit 2
}

if [ -z "${KELVANE_RENDER:-}" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$source_dir" -B "$source_dir/build-web/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_GUI=OFF \
    -DBUILD_TESTING=OFF -DKELVANE_E2E=OFF -DKELVANE_BENCHMARKS=OFF -DKELVANE_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build "$source_dir/build-web/native" -j"${KELVANE_JOBS:-$(nproc)}" --target kelvane-render
  export KELVANE_RENDER="$source_dir/build-web/native/src/kelvane-render"
fi

# The drivers, installed again only when package-lock.json changed.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed"
fi

cd "$here"
exec node --test --test-reporter=spec "$@" page.test.mjs
