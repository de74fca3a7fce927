#!/usr/bin/env bash
# Renders the PNG sizes of the icon from its SVG, after a change to the SVG. The PNGs are
# committed, so that neither the build nor the package needs an SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "make-icons.sh needs rsvg-convert (Debian package librsvg2-bin)" >&2; exit 1; }
source scripts/project-setting.sh
id="$(project_setting KELVANE_APP_ID)"
svg=data/icons/hicolor/scalable/apps/$id.svg
for size in 48 64 128 256; do
  mkdir -p "data/icons/hicolor/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" "$svg" --output "data/icons/hicolor/${size}x${size}/apps/$id.png"
done
