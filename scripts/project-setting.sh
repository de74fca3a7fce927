# Sourced by the scripts: project_setting NAME prints the values of set(NAME ...) in the
# top-level CMakeLists.txt, the one place where the application's ID and the windows'
# positions are defined; it fails when the setting is missing.
project_setting() {
  local file
  file="$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
  local value
  value="$(sed -n "s/^set($1 \([^)]*\)).*/\1/p" "$file")"
  [ -n "$value" ] || { echo "no set($1 ...) in $file" >&2; return 1; }
  echo "$value"
}
