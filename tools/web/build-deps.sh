#!/usr/bin/env bash
# Builds the browser (WebAssembly) versions of the libraries the game links — zlib,
# libpng, freetype, SQLite, SDL2, SDL2_ttf, SDL2_image, SDL2_mixer — from Debian's
# source packages with Debian's emscripten, as static libraries in a prefix cached
# outside the repository. The cache is keyed by this file's hash, so the chain is
# rebuilt only when the prefix is missing or this script changed.
#
#   tools/web/build-deps.sh                 build if needed; print the prefix on stdout
#   tools/web/build-deps.sh --print-prefix  print where the prefix lives; build nothing
#
# Progress goes to stderr, so `prefix="$(tools/web/build-deps.sh)"` works.
# TURNUP_WEB_CACHE overrides the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/turnup-web);
# prefixes of older versions of this script stay there until the folder is removed.
set -euo pipefail

script="$(readlink -f "${BASH_SOURCE[0]}")"
root="$(cd "$(dirname "$script")/../.." && pwd)"
key="$(sha256sum "$script" | cut -c1-16)"
cache="${TURNUP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/turnup-web}"
keydir="$cache/$key"
prefix="$keydir/prefix"
jobs="$(nproc)"

say() { echo "build-deps: $*" >&2; }
fail() { say "error: $*"; exit 1; }

case "${1:-}" in
    --print-prefix) echo "$prefix"; exit 0 ;;
    "") ;;
    -h|--help) sed -n '2,13p' "$script" | sed 's/^# \{0,1\}//' >&2; exit 0 ;;
    *) fail "unknown argument '$1' (try --help)" ;;
esac

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

install_packages() {
    # shellcheck source=tools/scripts/deps.sh
    source "$root/tools/scripts/deps.sh"
    # dpkg-dev unpacks source packages; tcl generates SQLite's amalgamation; bzip2 and
    # xz-utils unpack the tarballs; build-essential builds SQLite's generators on the host.
    turnup_packages=(emscripten tcl dpkg-dev bzip2 xz-utils build-essential cmake ninja-build
        nlohmann-json3-dev)
    turnup_install_deps >&2 || fail "could not install ${turnup_packages[*]}"
    [ -f /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake ] ||
        fail "Debian's emscripten is not where expected (/usr/share/emscripten)"
}

# Source indexes come from the same archive as the binary packages, for the release and
# its updates suite; the security suite's source index names files that are not served.
ensure_deb_src() {
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    [ -n "$codename" ] || fail "cannot tell the Debian release from /etc/os-release"
    # shellcheck disable=SC2016 # apt's own field syntax
    if apt-get indextargets --format '$(RELEASE)' 'Created-By: Sources' 2>/dev/null |
            grep -qx "$codename"; then
        return 0
    fi
    local uri="" entry="" components="" suites="$codename"
    # shellcheck disable=SC2016 # apt's own field syntax
    while IFS='|' read -r release repo component sourcesentry; do
        if [ "$release" = "$codename" ]; then
            uri="$repo"; entry="$sourcesentry"
            case " $components " in *" $component "*) ;; *) components="${components:+$components }$component" ;; esac
        fi
        if [ "$release" = "$codename-updates" ]; then
            suites="$codename $codename-updates"
        fi
    done < <(apt-get indextargets --format '$(RELEASE)|$(REPO_URI)|$(COMPONENT)|$(SOURCESENTRY)' \
        'Created-By: Packages' 2>/dev/null | sort -u)
    [ -n "$uri" ] || fail "no 'deb' entry for $codename in the apt sources; cannot add its 'deb-src'"

    local signed_by="" file="${entry%:*}" index="${entry##*:}"
    if [[ "$file" == *.sources ]]; then
        signed_by="$(awk -v want="$index" 'BEGIN { n = 1 } /^[[:space:]]*$/ { if (seen) { n++; seen = 0 }; next }
            !/^#/ { seen = 1 } n == want && tolower($1) == "signed-by:" && NF == 2 { print $2 }' "$file")"
    elif [ -f "$file" ]; then
        signed_by="$(sed -n "${index}p" "$file" | grep -o 'signed-by=[^] ]*' | cut -d= -f2 || true)"
    fi
    say "adding deb-src for $suites from $uri"
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suites"
        echo "Components: $components"
        [ -n "$signed_by" ] && echo "Signed-By: $signed_by"
    } | $sudo tee /etc/apt/sources.list.d/turnup-web-src.sources >/dev/null
    apt_get update -qq >&2 || fail "apt-get update failed after adding the deb-src entry"
}

source_packages=(zlib libpng1.6 freetype sqlite3 libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer)

# Downloads are kept across script changes; apt-get skips files already there.
apt_source() {
    apt-get source --only-source -qq -o APT::Sandbox::User=root "$@" "${source_packages[@]}"
}

fetch_sources() {
    local downloads="$cache/downloads" listing
    mkdir -p "$downloads"
    say "fetching source packages: ${source_packages[*]}"
    # Asked from an empty folder, apt names every file of the current versions.
    listing="$(mktemp -d)"
    if ! (cd "$listing" && apt_source --print-uris) >"$logs/uris.txt" 2>"$logs/fetch.log"; then
        apt_get update -qq >>"$logs/fetch.log" 2>&1 || true
        (cd "$listing" && apt_source --print-uris) >"$logs/uris.txt" 2>>"$logs/fetch.log" || {
            rmdir "$listing"
            fail "apt-get source cannot find the source packages; see $logs/fetch.log"
        }
    fi
    rmdir "$listing"
    (cd "$downloads" && apt_source --download-only) >>"$logs/fetch.log" 2>&1 ||
        fail "apt-get source failed; see $logs/fetch.log"
    rm -rf "$src"
    mkdir -p "$src"
    local pkg dsc
    for pkg in "${source_packages[@]}"; do
        dsc="$(awk '{ print $2 }' "$logs/uris.txt" | grep -E "^${pkg//./\\.}_.*\\.dsc$" | head -n 1 || true)"
        if [ -z "$dsc" ] || [ ! -f "$downloads/$dsc" ]; then
            fail "no source package for $pkg; see $logs/fetch.log"
        fi
        dpkg-source -x "$downloads/$dsc" "$src/$pkg" >>"$logs/fetch.log" 2>&1 ||
            fail "could not unpack $dsc; see $logs/fetch.log"
    done
}

# Runs build_<name> with its output in a log, once per cache key.
step() {
    local name="$1"
    [ -f "$stamps/$name" ] && return 0
    say "building $name"
    local start=$SECONDS rc=0
    # Run apart from any caller's `if` or `||`, where bash would ignore `set -e` inside.
    ("build_$name") >"$logs/$name.log" 2>&1 &
    wait $! || rc=$?
    if [ "$rc" -ne 0 ]; then
        tail -n 30 "$logs/$name.log" >&2
        fail "$name failed; full log: $logs/$name.log"
    fi
    say "  $name done in $((SECONDS - start)) s"
    touch "$stamps/$name"
}

# SDL's configure is most of the time and needs none of the others, so it runs beside
# them; each argument is one lane of steps run in order.
lanes() {
    local lane pids=() ok=1
    for lane in "$@"; do
        # shellcheck disable=SC2086 # a lane is a list of step names
        (for name in $lane; do step "$name"; done) &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || ok=0; done
    [ "$ok" -eq 1 ] || fail "building the libraries failed (see above)"
}

# Handing the versions to each configure check spares emscripten's toolchain file two
# `emcc -v` runs per check; SDL makes some 160 checks.
try_compile_vars="CMAKE_C_COMPILER_VERSION;CMAKE_CXX_COMPILER_VERSION;EMSCRIPTEN_VERSION"

cmake_build() {
    local name="$1" dir="$2"; shift 2
    rm -rf "${build:?}/$name"
    emcmake cmake -S "$dir" -B "$build/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_EXE_LINKER_FLAGS="-sMINIFY_HTML=0" \
        -DBUILD_SHARED_LIBS=OFF \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES="$try_compile_vars" \
        "$@"
    cmake --build "$build/$name" -j "$jobs"
    cmake --install "$build/$name"
}

# zlib's CMake wants files Debian drops from the source, and the library is 15 files.
build_zlib() {
    local dir="$src/zlib" out="$build/zlib"
    rm -rf "$out"
    mkdir -p "$out" "$prefix/lib" "$prefix/include"
    printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
            inflate inftrees trees uncompr zutil |
        xargs -P "$jobs" -I{} emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$dir/{}.c" -o "$out/{}.o"
    rm -f "$prefix/lib/libz.a"
    emar rcs "$prefix/lib/libz.a" "$out"/*.o
    install -m 644 "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
}

build_libpng() {
    cmake_build libpng "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF \
        -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

# Fonts are plain TrueType here: no compressed, bitmap-PNG or shaped fonts.
build_freetype() {
    cmake_build freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# The amalgamation is generated on the host (it needs tclsh), then compiled alone. The
# page has no threads and cannot load extensions.
build_sqlite() {
    local out="$build/sqlite"
    rm -rf "$out"
    mkdir -p "$out" "$prefix/lib" "$prefix/include"
    (cd "$out" && "$src/sqlite3/configure" --disable-tcl --disable-readline && make -j "$jobs" sqlite3.c)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -c "$out/sqlite3.c" -o "$out/sqlite3.o"
    rm -f "$prefix/lib/libsqlite3.a"
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    install -m 644 "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}

build_sdl2() {
    cmake_build sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

# Static-only installs of the SDL add-ons export just Name::Name-static, while the game
# links Name::Name as on the desktop; SDL2's own config makes that alias for itself.
add_static_alias() {
    local name="$1" config="$prefix/lib/cmake/$1/$1Config.cmake"
    [ -f "$config" ] || fail "$config is missing"
    cat >>"$config" <<EOF

if(TARGET $name::$name-static AND NOT TARGET $name::$name)
    add_library($name::$name ALIAS $name::$name-static)
endif()
EOF
}

build_sdl2_ttf() {
    cmake_build sdl2_ttf "$src/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF
    add_static_alias SDL2_ttf
}

# PNG and JPEG decode through the built-in stb_image; SVG through the built-in nanosvg.
build_sdl2_image() {
    cmake_build sdl2_image "$src/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON
    add_static_alias SDL2_image
}

# WAV, OGG (stb_vorbis), FLAC and MP3 (dr_libs) all decode from code in the source.
build_sdl2_mixer() {
    cmake_build sdl2_mixer "$src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
    add_static_alias SDL2_mixer
}

# nlohmann-json is header-only: the prefix points at the system headers, through a
# folder of its own so that the rest of /usr/include never reaches the browser build.
build_nlohmann_json() {
    [ -d /usr/include/nlohmann ] || fail "nlohmann-json3-dev is not installed"
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
    rm -rf "$prefix/share/cmake/nlohmann_json"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
}

install_packages
ensure_deb_src

mkdir -p "$keydir"
exec 9>"$keydir/.lock"
if ! flock -n 9; then
    say "waiting for another run building $keydir"
    flock 9
fi
# Another run may have finished the prefix while this one waited for the lock.
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

src="$keydir/src"
build="$keydir/build"
logs="$keydir/logs"
stamps="$keydir/stamps"
# Step stamps only mean something next to the prefix they built.
[ -d "$prefix" ] || rm -rf "$stamps"
mkdir -p "$logs" "$stamps"
export NODE_PATH=/usr/share/nodejs
total=$SECONDS

if [ ! -f "$stamps/sources" ]; then
    fetch_sources
    touch "$stamps/sources"
fi
lanes "sdl2" "zlib libpng freetype sqlite"
lanes sdl2_ttf sdl2_image sdl2_mixer
step nlohmann_json

echo "$key" >"$prefix/.complete"
rm -rf "$src" "$build" "$stamps"
say "prefix ready in $((SECONDS - total)) s"
echo "$prefix"
