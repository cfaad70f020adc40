# Builds for the browser (WebAssembly) with Debian's emscripten, against the static
# libraries that tools/web/build-deps.sh puts in its cached prefix:
#
#   prefix="$(tools/web/build-deps.sh)"
#   cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake -DTURNUP_WEB_PREFIX="$prefix"
#   cmake --build build/web --target turnup
#
# Without TURNUP_WEB_PREFIX (as a cache or environment variable) the script is asked
# where its prefix lives; the prefix must have been built already.

set(_turnup_emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS "${_turnup_emscripten_toolchain}")
    message(FATAL_ERROR "Debian's emscripten is missing (${_turnup_emscripten_toolchain}); "
        "run tools/web/build-deps.sh, which installs it and builds the libraries")
endif()
include("${_turnup_emscripten_toolchain}")

get_filename_component(_turnup_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT TURNUP_WEB_PREFIX AND DEFINED ENV{TURNUP_WEB_PREFIX})
    set(TURNUP_WEB_PREFIX "$ENV{TURNUP_WEB_PREFIX}")
endif()
if(NOT TURNUP_WEB_PREFIX)
    execute_process(COMMAND bash "${_turnup_root}/tools/web/build-deps.sh" --print-prefix
        OUTPUT_VARIABLE TURNUP_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _turnup_result)
    if(NOT _turnup_result EQUAL 0)
        message(FATAL_ERROR "tools/web/build-deps.sh --print-prefix failed")
    endif()
endif()
if(NOT EXISTS "${TURNUP_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "No finished browser library prefix at '${TURNUP_WEB_PREFIX}'; "
        "build it with tools/web/build-deps.sh and pass its output as -DTURNUP_WEB_PREFIX=...")
endif()
set(TURNUP_WEB_PREFIX "${TURNUP_WEB_PREFIX}" CACHE PATH "Prefix built by tools/web/build-deps.sh")
# try_compile projects read this file again: they need the same prefix, and the known
# versions spare emscripten's toolchain file its `emcc -v` runs.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TURNUP_WEB_PREFIX
    CMAKE_C_COMPILER_VERSION CMAKE_CXX_COMPILER_VERSION EMSCRIPTEN_VERSION)

# The prefix comes before the emscripten sysroot, whose own SDL2 config would pull in
# emscripten's downloadable SDL; the package folders are named outright for the same reason.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TURNUP_WEB_PREFIX}")
set(SDL2_DIR "${TURNUP_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "")
set(SDL2_ttf_DIR "${TURNUP_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "")
set(SDL2_image_DIR "${TURNUP_WEB_PREFIX}/lib/cmake/SDL2_image" CACHE PATH "")
set(SDL2_mixer_DIR "${TURNUP_WEB_PREFIX}/lib/cmake/SDL2_mixer" CACHE PATH "")
set(nlohmann_json_DIR "${TURNUP_WEB_PREFIX}/share/cmake/nlohmann_json" CACHE PATH "")
set(SQLite3_INCLUDE_DIR "${TURNUP_WEB_PREFIX}/include" CACHE PATH "")
set(SQLite3_LIBRARY "${TURNUP_WEB_PREFIX}/lib/libsqlite3.a" CACHE FILEPATH "")
# Holds FindJPEG.cmake: SDL2_image's config asks for JPEG although it decodes JPEG itself.
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/web")

# nlohmann-json throws on bad input, and emscripten turns exceptions off by default.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# The JS helpers SDL's audio calls are not pulled in by the static SDL on their own; the
# names start with '$', which CMake would expand, so they are read from a file. IDBFS
# keeps the save folder across reloads. Debian's HTML minifier crashes, hence no minifying.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 \
-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web/library-funcs.txt \
-lidbfs.js -sMINIFY_HTML=0")

# The machine's node may not be Debian's, and emcc's JS passes need Debian's acorn module:
# for links run while configuring, and for those run by the build tool.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
