#!/usr/bin/env bash
# Remakes src/geometry/LabelGlyphs.h, the label glyphs that the program draws, from Qt's own
# rendering of the label font (src/platform/LabelFont.h). A small Qt program, built here,
# renders them on Qt's offscreen platform under a pinned fontconfig
# (scripts/label-glyphs/fonts.conf: Debian's Liberation fonts and no system or user
# settings), so the table does not depend on this machine's font configuration. Needs
# qt6-base-dev, fonts-liberation and clang-format-14.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046
g++ -std=c++20 -O1 -fPIC -Wall -Wextra -I src scripts/label-glyphs/main.cpp -o "$work/label-glyphs" \
  $(pkg-config --cflags --libs Qt6Gui)
env -i PATH="$PATH" HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" XDG_RUNTIME_DIR="$work" \
  FONTCONFIG_FILE="$PWD/scripts/label-glyphs/fonts.conf" QT_QPA_PLATFORM=offscreen \
  "$work/label-glyphs" > "$work/LabelGlyphs.h"
clang-format-14 --assume-filename=src/geometry/LabelGlyphs.h < "$work/LabelGlyphs.h" > src/geometry/LabelGlyphs.h
echo "written: src/geometry/LabelGlyphs.h"
