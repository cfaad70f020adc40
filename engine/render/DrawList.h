#pragma once
#include "engine/Color.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct SpriteInfo;
struct TriangleMesh;

// One thing to draw, in screen pixels (origin top-left, y down). Every kind is a rectangle
// of `size` centred on `center`, turned by `angle` degrees clockwise on the screen.
struct DrawCommand {
    enum class Kind : std::uint8_t {
        Sprite, // a part (`source`, texture pixels) of an image; a null sprite is the magenta placeholder
        Fill, // a flat colour
        Text, // one line of text, `center`/`size` being its box
        RenderTarget, // an off-screen texture (see RenderTexture)
        Triangles // indexed triangles over a pixel image (`mesh`); `center`, `size` and `angle` are unused
    };
    Kind kind = Kind::Fill;
    const SpriteInfo* sprite = nullptr;
    // The whole texture when width or height is 0.
    Rect source;
    Vector2 center;
    Vector2 size;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    Color color;
    // Text: the line, its font name and pixel size; the strings outlive the frame's list.
    const std::string* text = nullptr;
    const std::string* font = nullptr;
    int pixelSize = 0;
    // Text: screen pixels per pixel of the rendered line (the canvas's scaling beyond the font size).
    float scale = 1;
    // RenderTarget: the texture's id.
    int target = 0;
    // Triangles: the mesh, which outlives the frame's list.
    const TriangleMesh* mesh = nullptr;
};

// What a backend draws for one frame or one off-screen pass, back to front.
struct DrawList {
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;

    void Clear()
    {
        commands.clear();
        clearColor = Color::Black();
    }
};

}
