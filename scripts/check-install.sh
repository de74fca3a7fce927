#!/usr/bin/env bash
# Checks an installed Kelvane: exactly the program, the desktop entry, the icons, the
# metainfo and the manual page under PREFIX (with --debian also the package's changelog and
# copyright, and the page compressed), each accepted by its validator.
# Usage: scripts/check-install.sh [--debian] PREFIX   (such as /usr in an unpacked .deb)
set -euo pipefail
debian=false
[ "${1:-}" = "--debian" ] && { debian=true; shift; }
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: scripts/check-install.sh [--debian] PREFIX" >&2; exit 2; }
prefix="$1"
source "$(dirname "$0")/project-setting.sh"
id="$(project_setting KELVANE_APP_ID)"
failed=0
fail() { echo "check-install: $*" >&2; failed=1; }

man_page=share/man/man1/kelvane.1
expected=(
  bin/kelvane
  share/applications/$id.desktop
  share/icons/hicolor/scalable/apps/$id.svg
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/64x64/apps/$id.png
  share/icons/hicolor/128x128/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/metainfo/$id.metainfo.xml
)
if $debian; then
  man_page=$man_page.gz
  expected+=(share/doc/kelvane/changelog.gz share/doc/kelvane/copyright)
fi
expected+=("$man_page")

diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the expected ones (< expected, > installed)"
[ -x "$prefix/bin/kelvane" ] || fail "bin/kelvane is not executable"

# The desktop entry: valid (a hint is no failure), starting the installed program with the
# installed icon.
desktop="$prefix/share/applications/$id.desktop"
report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
grep -E "(error|warning):" <<<"$report" && fail "desktop-file-validate complains"
grep -qx "Exec=kelvane" "$desktop" || fail "the desktop entry does not run kelvane"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"

# The metainfo: valid without the network, launching this desktop entry.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"

# The manual page renders without a warning.
warnings="$(MANWIDTH=80 man --warnings -l "$prefix/$man_page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man warns: $warnings"

# Every message of the teacher's guide's table of messages opens a tagged paragraph of the
# page's MESSAGES: in the rendered page, a line at the section's indent that starts with the
# message, followed by its description indented further. A message that lost its tag runs
# on inside the previous description, which groff does not warn about. The guide shows the
# field's text of the first message by example ('1,5'); the page names it ('text').
guide="$(dirname "$0")/../docs/teaching.md"
mapfile -t messages < <(sed -n '/^## Messages/,/^## /s/^| "\(.*\)" | .*/\1/p' "$guide")
((${#messages[@]})) || fail "no messages found in the table of $guide"
mapfile -t section < <(LC_ALL=C.UTF-8 MANWIDTH=250 man -l "$prefix/$man_page" 2>/dev/null | col -bx |
  sed -n '/^MESSAGES$/,/^[^ ]/{/^ /p;/^$/p}')
indent="${section[0]%%[^ ]*}"  # of the section's first paragraph
tags=()
for ((i = 0; i + 1 < ${#section[@]}; i++)); do
  line="${section[i]}"
  next="${section[i + 1]}"
  if [[ "$line" == "$indent"[^\ ]* && "$next" == "$indent"" "*[^\ ]* ]]; then
    tags+=("${line#"$indent"}")
  fi
done
for message in "${messages[@]}"; do
  found=false
  for tag in "${tags[@]}"; do
    if [[ "$message" == \'*\'* ]]; then
      # '<the field's text>' and the rest of the message
      [[ "$tag" == \'?*\'* && "${tag#\'*\'}" == "${message#\'*\'}"* ]] && found=true
    else
      [[ "$tag" == "$message"* ]] && found=true
    fi
  done
  $found || fail "the manual page has no tagged paragraph starting with \"$message\""
done

((failed == 0)) && echo "check-install: $prefix holds exactly the installed files, all valid"
exit "$failed"
