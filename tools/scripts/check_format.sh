#!/usr/bin/env bash
# Fails naming every tracked C++ file that clang-format 14 would change with the project's .clang-format.
# ./tools/scripts/check_format.sh --fix formats them in place instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
formatter="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$formatter" ]; then
    echo "clang-format 14 is missing (Debian package clang-format-14)." >&2
    exit 1
fi
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi
# One formatter process for the whole tree; it names each file and line it would change.
if ! out="$("$formatter" --dry-run --Werror "${files[@]}" 2>&1)"; then
    echo "$out" | grep -E '^[^ ]+:[0-9]+:[0-9]+: error' | sed 's/: error:.*/: not formatted (tools\/scripts\/check_format.sh --fix)/' | sort -u
    exit 1
fi
