#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/ or bench/ does not follow .clang-format.
# Reformat with: bash scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="clang-format-$(bash scripts/setup.sh --clang-version)"
mapfile -t files < <(find src tests bench -name '*.h' -o -name '*.cpp' | sort)
if [ "${1:-}" = "--fix" ]; then
  "$clang_format" -i "${files[@]}"
  exit
fi
"$clang_format" --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files follow .clang-format"
