#!/usr/bin/env bash
# A Start in the browser against the native Start, in one run: the benchmark page
# (bench-start.html) in Debian's headless Chromium, over the core that scripts/web.sh builds
# and the module of the Start alone (kelvane_start_bench), and bench_start's Start (the
# desktop's, on the hardware back-end) built in build/ (or the build folder
# KELVANE_NATIVE_BUILD names). Prints the medians, their ratios to the native Start, and the
# sizes of the built files, plain and gzipped. Then the page's first Start after load against
# its later ones, in Chromium and Firefox (bench/web/first-start.mjs).
#
# Usage: bash bench/web/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh build-bench >&2
jobs="${KELVANE_JOBS:-$(nproc)}"
native="${KELVANE_NATIVE_BUILD:-build}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -e "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_BENCHMARKS=ON "${launcher[@]}" >&2
cmake --build "$native" -j"$jobs" --target bench_start >&2

work="$(mktemp -d)"
server="" browser=""
cleanup() {
  # The browser is ended and waited for first: it writes into its profile until it exits.
  if [ -n "$browser" ]; then kill "$browser" 2>/dev/null; wait "$browser" 2>/dev/null; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; fi
  rm -rf "$work" || true
}
trap cleanup EXIT
mkdir "$work/site" "$work/profile"
cp bench/web/bench-start.html build-web/kelvane-core.js build-web/kelvane-core.wasm "$work/site/"
cp build-web/core/bench/web/kelvane-start-bench.js build-web/core/bench/web/kelvane-start-bench.wasm "$work/site/"

python3 bench/web/serve.py "$work/site" "$work/port" >"$work/result.json" &
server=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
# A new empty profile; Chromium's sandbox cannot run as root.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update \
  --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" "http://127.0.0.1:$(cat "$work/port")/bench-start.html" \
  >"$work/chromium.log" 2>&1 &
browser=$!
for _ in $(seq 1200); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
kill -0 "$server" 2>/dev/null && { echo "bench/web/run.sh: the page posted no result in 120 s" >&2; exit 1; }
server=""

"$native/bench/bench_start" --benchmark_filter='^Start$' --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$work/native.json" 2>/dev/null

python3 - "$work/result.json" "$work/native.json" build-web <<'PYTHON'
import gzip, json, pathlib, sys
browser = json.loads(pathlib.Path(sys.argv[1]).read_text())
if "error" in browser:
    sys.exit(f"bench/web/run.sh: the page failed: {browser['error']}")
native = json.loads(pathlib.Path(sys.argv[2]).read_text())
median = next(b for b in native["benchmarks"] if b.get("aggregate_name") == "median")
scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[median["time_unit"]]
native_us = median["real_time"] * scale
rows = (
    ("Start in Chromium (the native Start's work)", browser["startMicroseconds"]),
    ("Start as the page runs it (picture as RGBA)", browser["pageMicroseconds"]),
    ("the same with the words the page reads", browser["withWordsMicroseconds"]),
)
print(f"{'Start native (bench_start, median of 9)':46} {native_us:7.1f} us")
for name, micros in rows:
    print(f"{name:46} {micros:7.1f} us  {micros / native_us:5.2f} x native")
folder = pathlib.Path(sys.argv[3])
for name in ("kelvane-core.wasm", "kelvane-core.js", "kelvane.html"):
    path = folder / name
    if path.exists():
        data = path.read_bytes()
        print(f"{name}: {len(data) / 1000:.1f} kB, gzipped {len(gzip.compress(data, 9)) / 1000:.1f} kB")
PYTHON

# The first Start after load, with the page tests' browser driver (installed as tests/web/run.sh
# installs it, when package-lock.json changed).
drivers=tests/web
if ! cmp -s "$drivers/package-lock.json" "$drivers/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$drivers" && npm ci --no-audit --no-fund --loglevel=error) >&2
  cp "$drivers/package-lock.json" "$drivers/node_modules/.package-lock.json.installed"
fi
node bench/web/first-start.mjs build-web/site
