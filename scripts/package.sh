#!/usr/bin/env bash
# Builds the Debian package as Debian's build daemons do and tests it as Debian's CI does:
#
#   1. the source package kelvane_<version>.dsc (dpkg-source), from the tree as it is;
#   2. the binary package kelvane_<version>_<arch>.deb, built by sbuild in a clean chroot of
#      this machine's Debian release that holds build-essential and, once sbuild has
#      installed them, the Build-Depends of debian/control and nothing else: a build
#      dependency missing from debian/control fails the build. The unit and GUI tests run
#      inside the build (dh_auto_test);
#   3. lintian on the result: any error or warning fails;
#   4. the autopkgtests of debian/tests: the .deb installed in a fresh copy of the same
#      chroot, the program started there as a user starts it.
#
# --no-tests builds with the nocheck profile (no tests built, none run) and runs no
# autopkgtest. Leaves the .dsc, .deb, .buildinfo, .changes, the build log
# (kelvane_<version>_<arch>.build) and the autopkgtest results (autopkgtest/) in build-package/.
#
# The chroot is a tarball made by mmdebstrap from Debian's archive (with the release's
# updates and security archives), kept in $KELVANE_CHROOT_CACHE (default
# ~/.cache/kelvane/chroots). It is made when missing and made again when it is older than a
# week or was made by another command (release, architecture, options); in between, sbuild
# and autopkgtest bring each copy up to date with apt. Both run in user namespaces
# (unshare), so the user needs subordinate IDs: scripts/setup.sh --tests gives them.
set -euo pipefail
cd "$(dirname "$0")/.."
profiles=()
tests=yes
case "${1:-}" in
  "") ;;
  --no-tests) profiles=(-Pnocheck); tests=no; export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" ;;
  *) echo "usage: scripts/package.sh [--no-tests]" >&2; exit 2 ;;
esac
bash scripts/setup.sh --tests

version="$(sed -n 's/^project(Kelvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
changelog_version="$(dpkg-parsechangelog --show-field Version)"
if [ "$version" != "$changelog_version" ]; then
  echo "CMakeLists.txt has version $version but debian/changelog has $changelog_version" >&2
  exit 1
fi

out=build-package
tree="$out/kelvane-$version"
rm -rf "$out"
mkdir -p "$tree"
trap 'rm -rf "$tree"' EXIT
# The source tree as it is: in a git checkout the files git knows and new files it does not
# ignore (no build directories), otherwise everything but build*/ and .git.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null --files-from=- -cf - | tar -xf - -C "$tree"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$tree"
fi

# The other way round, for building by hand with dpkg-buildpackage: scripts/setup.sh
# --tests installs every build dependency of debian/control.
if ! (cd "$tree" && dpkg-checkbuilddeps "${profiles[@]}"); then
  echo "debian/control needs packages that scripts/setup.sh --tests does not install: add them there" >&2
  exit 1
fi
(cd "$out" && dpkg-source --build "kelvane-$version" >/dev/null)
dsc="$out/kelvane_$version.dsc"

# The chroot: Debian's buildd variant (essential packages, apt, build-essential) of this
# machine's release. dpkg in it skips fsync, as in Debian's own test images: the copies are
# thrown away after each run.
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$release" ] || { echo "this machine's /etc/os-release names no release" >&2; exit 1; }
arch="$(dpkg --print-architecture)"
cache="${KELVANE_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvane/chroots}"
tarball="$cache/$release-$arch.tar"
make_chroot=(mmdebstrap --quiet --mode=unshare --format=tar --variant=buildd --architectures="$arch" --dpkgopt=force-unsafe-io
             "$release" "$tarball.new")
if [ ! -f "$tarball" ] || [ "$(cat "$tarball.command" 2>/dev/null)" != "${make_chroot[*]}" ] ||
   [ -n "$(find "$tarball" -mtime +6)" ]; then
  echo "Making the chroot $tarball"
  mkdir -p "$cache"
  rm -f "$tarball.new"
  "${make_chroot[@]}"
  mv -f "$tarball.new" "$tarball"
  printf '%s\n' "${make_chroot[*]}" >"$tarball.command"
fi

log="$out/kelvane_${version}_$arch.build"  # sbuild's log; what it prints goes to sbuild.out
echo "Building the package in a clean $release chroot (log: $log)"
sbuild_profiles=()
[ "$tests" = yes ] || sbuild_profiles=(--profiles=nocheck)
# The tarball names the chroot; the distribution is debian/changelog's, which the .changes
# must name too (lintian checks).
distribution="$(dpkg-parsechangelog --show-field Distribution)"
if ! sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$distribution" --arch="$arch" --build-dir="$out" \
  --jobs="$(nproc)" "${sbuild_profiles[@]}" --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
  --no-source-only-changes "$dsc" >"$out/sbuild.out" 2>&1; then
  # The first errors (a missing build dependency stops the configure), else the log's end.
  grep -n -m 3 -A 12 "^CMake Error\|error:" "$log" | head -n 60 >&2 || tail -n 80 "$log" >&2
  cat "$out/sbuild.out" >&2
  echo "sbuild failed: see $log" >&2
  exit 1
fi
grep -E "tests passed|tests failed" "$log" || true

deb="$out/kelvane_${version}_$arch.deb"
[ -f "$deb" ] || { echo "no $deb" >&2; exit 1; }
echo "lintian:"
lintian --fail-on error,warning --display-info "$out/kelvane_${version}_$arch.changes"
echo "Built $deb; lintian reports no error and no warning."

if [ "$tests" = yes ]; then
  echo "autopkgtest in a clean $release testbed (results: $out/autopkgtest)"
  if ! autopkgtest --apt-upgrade --output-dir "$out/autopkgtest" "$deb" "$dsc" \
    -- unshare --release "$release" --arch "$arch" --tarball "$tarball" >"$out/autopkgtest.log" 2>&1; then
    tail -n 60 "$out/autopkgtest.log" >&2
    echo "autopkgtest failed: see $out/autopkgtest/log and $out/autopkgtest/artifacts" >&2
    exit 1
  fi
  sed -n '/@@@@ summary/,$p' "$out/autopkgtest.log" | tail -n +2
fi
