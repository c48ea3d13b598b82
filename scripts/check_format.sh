#!/usr/bin/env bash
# Checks the house format: every C and C++ file as clang-format writes it (.clang-format at the
# root), every QML file as qmlformat writes it. Lists the files that the formatters would change
# and fails when there are any. Format them with: bash scripts/check_format.sh --fix
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

QMLFORMAT=${QMLFORMAT:-/usr/lib/qt6/bin/qmlformat}
fix=0
[ "${1:-}" = --fix ] && fix=1

mapfile -t cxx < <(git ls-files '*.c' '*.cpp' '*.h')
mapfile -t qml < <(git ls-files '*.qml')

if [ "$fix" = 1 ]; then
  clang-format -i "${cxx[@]}"
  "$QMLFORMAT" -i "${qml[@]}"
  exit 0
fi

changed=()
for f in "${cxx[@]}"; do
  clang-format "$f" | cmp -s - "$f" || changed+=("$f")
done
for f in "${qml[@]}"; do
  "$QMLFORMAT" "$f" | cmp -s - "$f" || changed+=("$f")
done
if [ "${#changed[@]}" -ne 0 ]; then
  echo "Not in the house format (bash scripts/check_format.sh --fix formats them):"
  printf '  %s\n' "${changed[@]}"
  exit 1
fi
echo "Format: ${#cxx[@]} C/C++ and ${#qml[@]} QML files as the formatters write them."
