#pragma once
#include <cstdint>

namespace Engine {

class Canvas;
class World;
struct DrawList;

// Turns a world into the list a backend draws: the camera's clear colour; the world's
// renderers and camera canvases on the layers of the mask, sorted by sorting layer and
// order; then, in the frame's own pass, the overlay canvases by their sorting order.
class SceneRenderer {
public:
    struct Pass {
        std::uint32_t layerMask = 0xffffffffu;
        bool overlays = true;
    };
    // The frame: the main camera's own layer mask, overlays included.
    static void CollectFrame(World& world, DrawList& list);
    static void Collect(World& world, DrawList& list, const Pass& pass);
    // One canvas's widgets in tree order, each branch at its groups' opacity.
    static void AppendCanvas(const Canvas& canvas, DrawList& list);
};

}
