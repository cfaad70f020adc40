#pragma once
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2D.h"

namespace Engine {

struct SpriteInfo;
struct TextLayoutResult;

// How an image fills its rectangle: stretched whole, nine-sliced (corners keep their size,
// edges and centre stretch; see SpriteInfo::border) or repeated at its own size.
enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Appends the rectangle `local` (in the space `localToScreen` maps to the screen) as one
// command, filling in its centre, size, angle and mirroring.
void AppendQuad(DrawList& list, const Affine2D& localToScreen, Rect local, DrawCommand command);

// Appends an image over `local`. `unitsPerPixel` converts image pixels to local units
// (1 on a canvas, 1 / pixels-per-unit in the world). A null sprite appends the magenta box.
void AppendSprite(DrawList& list, const Affine2D& localToScreen, Rect local, const SpriteInfo* sprite, Color color,
    SpriteDrawMode mode, float unitsPerPixel);

// Appends each non-empty line of `layout` as a copy of `line` (its colour, font, pixel size
// and scale filled in). Layout pixels are `unitsPerPixel` local units, placed down and to
// the right of `topLeft`. The commands point into `layout`, which must outlive the list.
void AppendTextLines(DrawList& list, const Affine2D& localToScreen, const TextLayoutResult& layout, Vector2 topLeft,
    float unitsPerPixel, DrawCommand line);

// The colour of the box drawn for an image that does not exist.
inline constexpr Color PlaceholderColor { 1, 0, 1, 1 };

}
