# The game's page from the `turnup` target of a browser build: turnup.html (app/web/shell.html),
# turnup.js, turnup.wasm and turnup.data in <build>/page, with a gzip -9 copy of each beside
# it (NAME.gz) for a server to send with "Content-Encoding: gzip" (tools/web/serve.py does),
# and the tab's icon. The data file holds the asset folder at /assets (the build's
# TURNUP_ASSETS_DIR) and the fonts the game draws with, cut down to the characters it shows
# (tools/web/subset_fonts.py), preloaded before main runs.

set(_turnup_web "${CMAKE_SOURCE_DIR}/app/web")
set(_turnup_fonts /usr/share/fonts/truetype/dejavu)
foreach(_font DejaVuSans DejaVuSans-Bold)
    if(NOT EXISTS "${_turnup_fonts}/${_font}.ttf")
        message(FATAL_ERROR "${_turnup_fonts}/${_font}.ttf is missing; install fonts-dejavu-core")
    endif()
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TURNUP_GZIP gzip REQUIRED)

set(_turnup_page "${CMAKE_BINARY_DIR}/page")
set_target_properties(turnup PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${_turnup_page}")

set(_turnup_font_dir "${CMAKE_BINARY_DIR}/fonts")
file(GLOB _turnup_strings CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/strings/*.json")
add_custom_command(OUTPUT "${_turnup_font_dir}/DejaVuSans.ttf" "${_turnup_font_dir}/DejaVuSans-Bold.ttf"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py"
        --strings "${CMAKE_SOURCE_DIR}/assets/strings" --out "${_turnup_font_dir}"
        "${_turnup_fonts}/DejaVuSans.ttf" "${_turnup_fonts}/DejaVuSans-Bold.ttf"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py" ${_turnup_strings}
    COMMENT "Cutting the page's fonts down to the characters the game shows")
add_custom_target(turnup_web_fonts DEPENDS "${_turnup_font_dir}/DejaVuSans.ttf" "${_turnup_font_dir}/DejaVuSans-Bold.ttf")
add_dependencies(turnup turnup_web_fonts)

# The data file is made by the link, so changed assets must relink.
file(GLOB_RECURSE _turnup_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET turnup APPEND PROPERTY LINK_DEPENDS
    "${_turnup_web}/shell.html" "${_turnup_web}/page.js" ${_turnup_assets}
    "${_turnup_font_dir}/DejaVuSans.ttf" "${_turnup_font_dir}/DejaVuSans-Bold.ttf")
target_link_options(turnup PRIVATE
    "--shell-file=${_turnup_web}/shell.html"
    "--pre-js=${_turnup_web}/page.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--exclude-file=*.md"
    "--preload-file=${_turnup_font_dir}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "--preload-file=${_turnup_font_dir}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
    "-sENVIRONMENT=web"
    "-sEXPORTED_RUNTIME_METHODS=ccall"
    "$<$<CONFIG:Release>:-Os>")
# The tab's icon, and the compressed copies (-n: no name or time inside, so equal files
# give equal copies). PNG is compressed already and is served as it is.
add_custom_command(TARGET turnup POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_SOURCE_DIR}/assets/art/logo/page_icon.png"
        "${_turnup_page}/icon.png"
    COMMAND "${TURNUP_GZIP}" -9 -n -k -f "${_turnup_page}/turnup.html" "${_turnup_page}/turnup.js"
        "${_turnup_page}/turnup.wasm" "${_turnup_page}/turnup.data"
    VERBATIM)
