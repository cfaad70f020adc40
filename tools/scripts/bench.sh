#!/usr/bin/env bash
# Builds the benchmarks in a release build of their own and runs each one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTURNUP_TESTS=OFF -DTURNUP_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export SDL_AUDIODRIVER=dummy
unset DISPLAY
export XDG_RUNTIME_DIR="$(mktemp -d)"
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
