#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/ or bench/ does not follow .clang-format.
# Reformat with: clang-format-14 -i $(git ls-files 'src/*' 'tests/*' 'bench/*' | grep -E '\.(h|cpp)$')
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench -name '*.h' -o -name '*.cpp' | sort)
clang-format-14 --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files follow .clang-format"
