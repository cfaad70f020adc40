#!/usr/bin/env bash
# Installs the Debian packages the build needs, once; quiet when all are present.
# Sourced by ./run and ./test.
# What building and playing the game need (./run).
turnup_packages=(
    build-essential cmake ninja-build pkg-config python3
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    nlohmann-json3-dev libsqlite3-dev
    fonts-dejavu-core
)
# What ./test adds: the test and benchmark libraries, Dear ImGui for the developer build,
# and Xvfb for screenshots of a real window.
turnup_test_packages=(libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# What ./test adds for the browser build's smoke test (tools/web/build-deps.sh installs
# emscripten and the tools that build the browser's libraries).
turnup_browser_test_packages=(chromium nodejs)

turnup_install_deps() {
    local missing=()
    for pkg in "${turnup_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
