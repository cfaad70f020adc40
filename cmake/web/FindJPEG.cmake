# The browser build has no libjpeg: SDL2_image decodes JPEG with its built-in stb_image,
# yet its installed config still asks for JPEG. An empty target answers that request.
if(NOT TARGET JPEG::JPEG)
    add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
set(JPEG_FOUND TRUE)
