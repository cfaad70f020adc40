#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

// An RGBA image made in memory (a font atlas, say) that triangles are drawn with. Backends
// keep one texture per id and make it again when the version changes.
struct PixelImage {
    int id = 0;
    int version = 0;
    int width = 0;
    int height = 0;
    // width × height × 4 bytes, rows top to bottom, straight (not premultiplied) alpha.
    std::vector<std::uint8_t> rgba;

    // A process-wide unique id for a new image.
    static int NewId();
};

// Laid out so a backend can hand the array to the GPU as it is: the colour is four bytes,
// red first, as immediate-mode interface libraries emit them.
struct TriangleVertex {
    Vector2 position; // screen pixels
    Vector2 uv; // 0..1 over the image
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Indexed triangles in screen pixels, drawn over `image` (white when null) and cut to `clip`
// when it has a size.
struct TriangleMesh {
    const PixelImage* image = nullptr;
    std::vector<TriangleVertex> vertices;
    std::vector<int> indices;
    Rect clip;
};

}
