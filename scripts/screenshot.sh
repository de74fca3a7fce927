#!/usr/bin/env bash
# Makes the README's and the metainfo's screenshot, docs/default-scene.png: the program
# itself on its own Xvfb, Start clicked with xdotool, both windows captured with ImageMagick
# and laid on a plain background where they stand on the screen; then docs/numbers-window.png
# of the teacher's guide (docs/teaching.md): F2 pressed, the Numbers window of the same scene
# captured. Run it again after a change that shows in the picture or in the numbers.
# Usage: scripts/screenshot.sh [PROGRAM] (default build/src/kelvane).
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/src/kelvane}")"
output=docs/default-scene.png
numbers_output=docs/numbers-window.png
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh needs $tool (scripts/setup.sh --tests installs it)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program: build it first (cmake --build build)" >&2; exit 1; }

work="$(mktemp -d)"
server="" kelvane=""
cleanup() {
  [ -n "$kelvane" ] && kill "$kelvane" 2>/dev/null && wait "$kelvane" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset XAUTHORITY

QT_QPA_PLATFORM=xcb "$program" >"$work/kelvane.log" 2>&1 &
kelvane=$!
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n1; }
panel="$(timeout 20 bash -c "$(declare -f window); window 'Control panel'")"
drawing="$(timeout 20 bash -c "$(declare -f window); window Kelvane")"

# Start is the button at (7, 13), 59 x 27, in the panel's client area.
xdotool mousemove --window "$panel" 36 26 click 1
# Wait until the picture is finished: two captures in a row agree and show the purple figure.
previous=""
for _ in $(seq 50); do
  sleep 0.2
  import -window "$drawing" "$work/drawing.png"
  current="$(md5sum <"$work/drawing.png")"
  if [ "$current" = "$previous" ] &&
     [ "$(convert "$work/drawing.png" -fill black +opaque 'rgb(160,0,160)' -format '%[fx:mean>0]' info:)" = 1 ]; then
    break
  fi
  previous="$current"
done
[ "$current" = "$previous" ] || { echo "the drawing window showed no finished picture" >&2; exit 1; }
xdotool mousemove 0 0  # no pointer over the panel's button
sleep 0.2
import -window "$panel" "$work/panel.png"
import -window "$drawing" "$work/drawing.png"

# The windows where they stand on the screen (start-up puts them beside each other),
# each with a thin frame, on a light background with a margin of 12 pixels.
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }
read -r panel_x panel_y <<<"$(geometry "$panel")"
read -r drawing_x drawing_y <<<"$(geometry "$drawing")"
left=$(( (panel_x < drawing_x ? panel_x : drawing_x) - 13 ))
top=$(( (panel_y < drawing_y ? panel_y : drawing_y) - 13 ))
width=$(( drawing_x + 500 + 13 - left ))
height=$(( drawing_y + 500 + 13 - top ))
mkdir -p "$(dirname "$output")"
convert -size "${width}x${height}" 'xc:#eceff1' \
  \( "$work/panel.png" -bordercolor '#9aa0a6' -border 1 \) -geometry "+$((panel_x - left - 1))+$((panel_y - top - 1))" -composite \
  \( "$work/drawing.png" -bordercolor '#9aa0a6' -border 1 \) -geometry "+$((drawing_x - left - 1))+$((drawing_y - top - 1))" -composite \
  -strip -define png:exclude-chunks=date,time "PNG24:$output"
echo "wrote $output (${width} x ${height})"

# The Numbers window: F2 in the panel, the active window, opens it beside the picture (the
# screen is wide enough for that). The panel then takes the keyboard focus back, so that no
# caret blinks in the capture.
xdotool key F2
numbers="$(timeout 20 bash -c "$(declare -f window); window Numbers")"
sleep 0.5
xdotool windowfocus --sync "$panel"
sleep 0.5
import -window "$numbers" "$work/numbers.png"
convert -size "$(identify -format '%[fx:w+26]x%[fx:h+26]' "$work/numbers.png")" 'xc:#eceff1' \
  \( "$work/numbers.png" -bordercolor '#9aa0a6' -border 1 \) -geometry +12+12 -composite \
  -strip -define png:exclude-chunks=date,time "PNG24:$numbers_output"
echo "wrote $numbers_output ($(identify -format '%w x %h' "$numbers_output"))"
