# The game's page from the `turnup` target of a browser build: turnup.html (app/web/shell.html),
# turnup.js, turnup.wasm and turnup.data in <build>/page, ready to be served as they are.
# The data file holds the asset folder at /assets (the build's TURNUP_ASSETS_DIR) and the
# fonts the game draws with, preloaded before main runs.

set(_turnup_web "${CMAKE_SOURCE_DIR}/app/web")
set(_turnup_fonts /usr/share/fonts/truetype/dejavu)
foreach(_font DejaVuSans DejaVuSans-Bold)
    if(NOT EXISTS "${_turnup_fonts}/${_font}.ttf")
        message(FATAL_ERROR "${_turnup_fonts}/${_font}.ttf is missing; install fonts-dejavu-core")
    endif()
endforeach()

set_target_properties(turnup PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
# The data file is made by the link, so changed assets must relink.
file(GLOB_RECURSE _turnup_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET turnup APPEND PROPERTY LINK_DEPENDS
    "${_turnup_web}/shell.html" "${_turnup_web}/page.js" ${_turnup_assets})
target_link_options(turnup PRIVATE
    "--shell-file=${_turnup_web}/shell.html"
    "--pre-js=${_turnup_web}/page.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--exclude-file=*.md"
    "--preload-file=${_turnup_fonts}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "--preload-file=${_turnup_fonts}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
    "-sENVIRONMENT=web"
    "-sEXPORTED_RUNTIME_METHODS=ccall")
# The browser tab's icon.
add_custom_command(TARGET turnup POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_SOURCE_DIR}/assets/art/logo/app_icon.png"
        "${CMAKE_BINARY_DIR}/page/icon.png")
