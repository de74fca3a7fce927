#!/usr/bin/env bash
# Builds the Debian binary package kelvane_<version>_<arch>.deb with dpkg-buildpackage, in
# a copy of the source tree under build-package/, and checks it with lintian: any error or
# warning fails. The unit and GUI tests run inside the package build (dh_auto_test), unless
# --no-tests is given (the nocheck build profile: no tests built, none run). Leaves the .deb,
# .buildinfo, .changes and the build log in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
profiles=()
case "${1:-}" in
  "") ;;
  --no-tests) profiles=(-Pnocheck); export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" ;;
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

# scripts/setup.sh --tests installs every build dependency of debian/control: one missing
# here was added to debian/control and not to setup.sh.
if ! (cd "$tree" && dpkg-checkbuilddeps "${profiles[@]}"); then
  echo "debian/control needs packages that scripts/setup.sh --tests does not install: add them there" >&2
  exit 1
fi

log="$out/build.log"
echo "Building the package (log: $log)"
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b "${profiles[@]}") >"$log" 2>&1; then
  tail -n 80 "$log" >&2
  echo "dpkg-buildpackage failed: see $log" >&2
  exit 1
fi
grep -E "tests passed|tests failed" "$log" || true

deb="$out/kelvane_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "no $deb" >&2; exit 1; }
echo "lintian:"
lintian --fail-on error,warning --display-info "$out"/kelvane_"${version}"_*.changes
echo "Built $deb; lintian reports no error and no warning."
