#!/usr/bin/env bash
# GNU GMP and GNU MPFR for WebAssembly: built with Debian's emscripten from Debian's own
# source packages (apt-get source gmp mpfr4, with Debian's patches), static, C only, in the
# user's cache folder, one folder per source version, emscripten version and recipe (a hash of
# the commands that build them):
#
#   ${XDG_CACHE_HOME:-~/.cache}/kelvane/wasm/gmp-VERSION_mpfr-VERSION_emscripten-VERSION_recipe-HASH/
#     include/gmp.h include/mpfr.h lib/libgmp.a lib/libmpfr.a
#
# A folder that is complete is used as it is; one that is missing (or was left unfinished) is
# built, which takes some 20 minutes; the builds of other recipes and versions are removed
# then. Prints the folder on its last line of output.
#
# Usage: bash scripts/wasm-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --web >&2
# emscripten's JavaScript tools load Debian's node modules (acorn), which Debian's node finds
# by itself and another node only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Its Python tools on Debian's python3, which it is packaged for, without the check of its
# own set-up at every call: configure calls emcc some hundred times.
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}" EMCC_SKIP_SANITY_CHECK=1

# The versions apt-get source fetches: those of the .dsc files it names.
source_version() {
  local dsc
  dsc="$(apt-get source --print-uris --only-source "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')"
  [ -n "$dsc" ] || { echo "scripts/wasm-deps.sh: apt-get source finds no package $1" >&2; exit 1; }
  dsc="${dsc%.dsc}"
  echo "${dsc#"$1"_}"
}
gmp_version="$(source_version gmp)"
mpfr_version="$(source_version mpfr4)"
emscripten_version="$(emcc -dumpversion)"

# The recipe: how GMP and MPFR are built into the folder $1, from the folder the sources
# are fetched into. A hash of its commands (what bash prints of the function: no comments)
# names the cache folder, so that any change to it is built anew.
build() {
  local prefix="$1" flags
  # Optimised for speed: MPFR's sine, cosine and digits run in every Start. configure's own
  # test programs are built unoptimised, which is quicker.
  flags="-O3"
  apt-get source -q --only-source gmp mpfr4 >&2
  [ -e "gmp_$gmp_version.dsc" ] && [ -e "mpfr4_$mpfr_version.dsc" ] ||
    { echo "scripts/wasm-deps.sh: apt-get source fetched other versions than it named" >&2; exit 1; }
  # The generic C code (no assembly for an unknown processor), static only; GMP's generator
  # programs run on this machine, built by its own compiler.
  cd gmp-*/
  # Debian's patches leave out the manual's folder from configure.ac; its configure is made
  # again, as Debian's build does (dh_autoreconf).
  autoreconf -f -i >&2
  emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" --prefix="$prefix" \
    --disable-assembly --disable-shared --enable-static --disable-cxx \
    CC_FOR_BUILD=gcc CFLAGS=-O0 >&2
  emmake make -j"$jobs" CFLAGS="$flags" >&2
  emmake make install >&2
  cd ../mpfr4-*/
  emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" --prefix="$prefix" \
    --with-gmp="$prefix" --disable-shared --enable-static --disable-thread-safe \
    --disable-decimal-float --disable-float128 CFLAGS=-O0 >&2
  emmake make -j"$jobs" -C src CFLAGS="$flags" >&2
  emmake make -C src install >&2
  rm -rf "$prefix/share"
}
recipe="$(declare -f build | sha256sum | cut -c1-16)"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/kelvane/wasm"
name="gmp-${gmp_version}_mpfr-${mpfr_version}_emscripten-${emscripten_version}_recipe-${recipe}"
prefix="$cache/$name"
mkdir -p "$cache"

# One build at a time per cache (the web stage and web.sh may start together).
exec 9>"$cache/.lock"
flock 9

# A build of this very recipe from before the folders were named by its hash (recipe-1) is
# copied as it is (a build that is using it goes on).
old="$cache/gmp-${gmp_version}_mpfr-${mpfr_version}_emscripten-${emscripten_version}_recipe-1"
if [ "$recipe" = f433423d373373e5 ] && [ ! -e "$prefix/.complete" ] && [ -e "$old/.complete" ]; then
  rm -rf "$prefix" "$prefix.copy"
  cp -a "$old" "$prefix.copy"
  mv "$prefix.copy" "$prefix"
fi

if [ ! -e "$prefix/.complete" ]; then
  echo "Building GMP $gmp_version and MPFR $mpfr_version for WebAssembly (emscripten $emscripten_version) in $prefix" >&2
  start=$SECONDS
  rm -rf "$prefix"
  work="$(mktemp -d "$cache/build.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  jobs="$(nproc)"
  (cd "$work" && build "$prefix")
  touch "$prefix/.complete"
  # The builds of other versions are not used again.
  find "$cache" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*' ! -name "$name" -exec rm -rf {} +
  echo "Built in $((SECONDS - start)) s" >&2
fi
echo "$prefix"
