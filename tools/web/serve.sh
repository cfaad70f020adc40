#!/usr/bin/env bash
# Builds the game's page for the browser and serves it on this machine only (127.0.0.1)
# until Ctrl+C, compressed as a static host would send it. Used by `./run --web [PORT]`;
# the port defaults to 8000.
set -euo pipefail
root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)"
port="${1:-8000}"
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "serve: the port must be a number from 1 to 65535, got '$port'" >&2
    exit 2
fi
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "serve: port $port is in use on 127.0.0.1; pass another one: ./run --web PORT" >&2
    exit 1
fi

page="$("$root/tools/web/build.sh")"
echo "Turnup in the browser: http://127.0.0.1:$port/turnup.html  (Ctrl+C stops the server)"
# Sends the build's precompressed copies with their Content-Encoding (tools/web/serve.py).
exec python3 "$root/tools/web/serve.py" --port "$port" "$page" >/dev/null
