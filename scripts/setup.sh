#!/usr/bin/env bash
# Every Debian package Kelvane needs, by need, and the one function that installs the
# missing ones (with apt-get, through sudo when not root); safe to run again.
#
#   bash scripts/setup.sh            what building and running need (start.sh)
#   bash scripts/setup.sh --tests    also what the tests and the packaging need (test.sh, package.sh),
#                                    and subordinate IDs for the package's chroots
#   bash scripts/setup.sh --web      also what the browser build and its tests need (web.sh, wasm-deps.sh),
#                                    with the source entries of Debian's archive that apt-get source reads
#   bash scripts/setup.sh --cross ARCH   also the cross-build's tools for ARCH (arm64, s390x)
#                                        (test-cross.sh); --arm64 is --cross arm64
#   bash scripts/setup.sh --list NEED    prints the packages of NEED (build, tests, web, cross ARCH,
#                                        sysroot: the target's libraries, of its architecture)
#   bash scripts/setup.sh --clang-version    prints the version of clang and clang-format the tests use
#
# Run it with bash; sourcing it is not needed: the other scripts ask it for what they need.
set -euo pipefail

# The clang of the fuzz targets and the clang-format of the format check.
clang_version=14

# Building and running.
build_packages=(
  g++ cmake make pkg-config           # compiler and build
  qt6-base-dev libgl-dev              # Qt 6 Widgets
  libmpfr-dev                         # GNU MPFR: the soft extended type, sine, cosine, digits
  fonts-liberation                    # the fixed fonts of the panel
)

# The tests and the packaging, on top of building and running.
test_packages=(
  libgtest-dev libbenchmark-dev       # GoogleTest, Google Benchmark
  libpng-dev                          # the tests' pictures and the renderer's, written as PNG
  xvfb xauth xdotool x11-utils imagemagick python3   # the end-to-end tests and the screenshot
  build-essential dpkg-dev debhelper lintian   # building the Debian package and checking it
  sbuild mmdebstrap autopkgtest uidmap         # ... in a clean chroot, and its autopkgtests, in user namespaces
  desktop-file-utils appstream man-db          # validating the desktop entry, metainfo, manual page
  "clang-$clang_version" "libclang-rt-$clang_version-dev" libgmp-dev   # the fuzz targets: libFuzzer and their exact reference
  "clang-format-$clang_version"                # the format check
  x11-xserver-utils                            # xrdb: the desktop settings of the end-to-end tests
  openbox mutter dbus-daemon weston            # the end-to-end tests under window managers and beside Wayland
  qt6-wayland                                  # ... with Qt's Wayland plugin there, as on a desktop
  dbus at-spi2-core python3-pyatspi            # the accessibility test: its own D-Bus session and AT-SPI bus
  orca libglib2.0-bin dconf-service dconf-gsettings-backend gsettings-desktop-schemas   # the screen reader test: Orca, switched on through GSettings
  procps util-linux                            # ... its Orca beside another: pgrep, as Orca checks, and unshare
  xfwm4                                        # the end-to-end tests under window managers: Xfce's too
  xclip                                        # the copying test: the real X clipboard
  libfmt-dev libfast-float-dev                 # the portable double texts checked against the C++ library's
  ccache                                       # the compiler cache of the test command's builds, for every clone
  libreoffice-calc libreoffice-writer python3-uno locales   # the worksheet test: the copy pasted into LibreOffice under two locales
)

# The browser build and its tests, on top of building: Debian's emscripten, node for the unit
# tests in WebAssembly, GoogleTest's sources to build for it, {fmt} and fast_float where
# emscripten's C++ library has no floating-point to_chars, what building GMP and MPFR from
# Debian's source packages takes (scripts/wasm-deps.sh), and the browsers of the page's tests
# and benchmark.
web_packages=(
  emscripten nodejs                   # the compiler to WebAssembly and the run-time of the unit tests
  googletest libfmt-dev libfast-float-dev   # GoogleTest's sources; {fmt} and fast_float, header-only
  dpkg-dev m4 autoconf automake libtool   # apt-get source unpacks with dpkg-source; GMP's configure is made again
  chromium firefox-esr                # the page's tests (tests/web/run.sh) and the benchmark page
)

# The cross-builds (arm64, and s390x for a big-endian processor), on top of building and
# running: the tools installed on this machine, per architecture...
cross_tools=(qemu-user-static mmdebstrap uidmap)   # qemu runs the tests; mmdebstrap fetches the sysroot
cross_compiler_arm64=g++-aarch64-linux-gnu
cross_compiler_s390x=g++-s390x-linux-gnu
# ...and the target's libraries, which scripts/test-cross.sh has mmdebstrap download and
# unpack into its sysroot together with what they depend on (never installed on the machine).
sysroot_packages=(
  qt6-base-dev libgl-dev libmpfr-dev libgmp-dev libgtest-dev libpng-dev
  libc6-dev libstdc++-12-dev
)
cross_architectures=(arm64 s390x)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

# Installs those of the given packages that are not installed yet.
install_missing() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt_get update -q
    apt_get install -y -q "${missing[@]}"
  fi
}

# apt-get source reads the source entries (deb-src) of Debian's archive: where the machine has
# none, it gets one file of them beside its own sources, for the same archives, suites and
# components as its deb entries of Debian, and the package lists are read again.
add_source_entries() {
  apt-cache showsrc --only-source gmp 2>/dev/null | grep -q '^Version:' && return
  local file=/etc/apt/sources.list.d/debian-sources.sources stanzas
  # One stanza per archive and suite, with that suite's components.
  stanzas="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
    sort -u | awk '{ key = $1 " " $2; if (!(key in parts)) order[n++] = key; parts[key] = parts[key] " " $3 }
      END { for (i = 0; i < n; i++) { split(order[i], f, " ");
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n", f[1], f[2], parts[order[i]] } }')"
  [ -n "$stanzas" ] || { echo "scripts/setup.sh: no deb entries of Debian's archive to add source entries for" >&2; exit 1; }
  echo "Adding the source entries of Debian's archive in $file"
  printf '%s\n' "$stanzas" | as_root tee "$file" >/dev/null
  apt_get update -q
}

# Exits unless $1 is an architecture of the cross-builds.
known_cross() {
  [[ " ${cross_architectures[*]} " == *" ${1:-} "* ]] && return
  echo "scripts/setup.sh: no cross-build for \"${1:-}\" (there are: ${cross_architectures[*]})" >&2
  exit 2
}

# sbuild, mmdebstrap and autopkgtest run their chroots in user namespaces (unshare), which
# map the chroot's users onto the calling user's subordinate IDs: a user without any (root,
# or one made without them) gets 65536 of each, above every range already given out.
add_subordinate_ids() {
  local user file option first
  user="$(id -un)"
  for file in /etc/subuid /etc/subgid; do
    grep -q "^$user:" "$file" 2>/dev/null && continue
    option=--add-subuids
    [ "$file" = /etc/subgid ] && option=--add-subgids
    first="$(awk -F: 'BEGIN { end = 100000 } $2 + $3 > end { end = $2 + $3 } END { print end }' "$file" 2>/dev/null ||
      echo 100000)"
    echo "Giving $user the subordinate IDs $first-$((first + 65535)) in $file"
    as_root usermod "$option" "$first-$((first + 65535))" "$user"
  done
}

case "${1:-}" in
  "") install_missing "${build_packages[@]}" ;;
  --tests)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    add_subordinate_ids
    ;;
  --web)
    # npm installs the page's test drivers; a node from elsewhere brings its own npm, which
    # Debian's would conflict with.
    npm=()
    command -v npm >/dev/null || npm=(npm)
    install_missing "${build_packages[@]}" "${web_packages[@]}" "${npm[@]}"
    add_source_entries
    ;;
  --cross)
    known_cross "${2:-}"
    compiler="cross_compiler_$2"
    install_missing "${build_packages[@]}" "${cross_tools[@]}" "${!compiler}"
    add_subordinate_ids
    ;;
  --arm64) exec bash "$0" --cross arm64 ;;
  --list)
    case "${2:-}" in
      build) printf '%s\n' "${build_packages[@]}" ;;
      tests) printf '%s\n' "${test_packages[@]}" ;;
      web) printf '%s\n' "${web_packages[@]}" ;;
      cross) known_cross "${3:-}"; compiler="cross_compiler_$3"; printf '%s\n' "${cross_tools[@]}" "${!compiler}" ;;
      sysroot) printf '%s\n' "${sysroot_packages[@]}" ;;
      *) echo "usage: scripts/setup.sh --list build|tests|web|cross ARCH|sysroot" >&2; exit 2 ;;
    esac
    ;;
  --clang-version) echo "$clang_version" ;;
  *) echo "usage: scripts/setup.sh [--tests | --web | --cross ARCH | --arm64 | --list NEED | --clang-version]" >&2; exit 2 ;;
esac
