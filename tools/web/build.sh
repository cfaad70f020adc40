#!/usr/bin/env bash
# Builds the game's page for the browser (release, WebAssembly) and prints the folder that
# holds it: turnup.html, .js, .wasm, .data and the tab's icon. Incremental; the libraries
# come from tools/web/build-deps.sh's cached prefix (built once, a few minutes).
#
#   tools/web/build.sh [BUILD_DIR]     default: build/web; the page goes to BUILD_DIR/page
#
# Progress goes to stderr, so `page="$(tools/web/build.sh)"` works.
set -euo pipefail
root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)"
build="${1:-$root/build/web}"

prefix="$("$root/tools/web/build-deps.sh")"
# The page's fonts are cut down with fontTools (tools/web/subset_fonts.py).
# shellcheck source=tools/scripts/deps.sh
source "$root/tools/scripts/deps.sh"
turnup_packages=(python3-fonttools gzip)
turnup_install_deps >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTURNUP_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web-toolchain.cmake" -DTURNUP_WEB_PREFIX="$prefix" >&2
cmake --build "$build" --target turnup >&2
echo "$build/page"
