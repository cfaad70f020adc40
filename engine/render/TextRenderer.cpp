/*
 * Draws a text in the world by laying it out afresh on each draw in screen pixels, then mapping
 * those pixels back to world units for AppendTextLines. The object's scale stays out of the
 * layout, so scaling an object does not change its line breaks.
 */
#include "engine/render/TextRenderer.h"

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/TextMeasurer.h"

#include <cmath>

namespace Engine {

void TextRenderer::SetFont(const std::string& name)
{
    _font = Fonts::Resolve(name);
}

void TextRenderer::AppendDraw(DrawList& list, const Camera& camera, const Screen& screen) const
{
    if (_text.empty() || _color.a <= 0)
        return;
    const Transform& transform = GetTransform();
    Vector3 scale = transform.GetLossyScale();
    float ppu = camera.GetPixelsPerUnit();
    Affine2D map = WorldToScreen(camera, screen)
                       .Then(Affine2D::Place(transform.GetPosition().XY(), transform.GetRotation(), scale.XY()));
    // Laid out in screen pixels of an unscaled text on this screen.
    float pixelsPerUnit = ppu * std::fabs(scale.x);
    TextLayoutSettings settings;
    settings.font = _font;
    // A font size of 40 at 96 pixels per unit gives 40 * 96 / 192 = 20 pixels; tiny results are
    // held at 1.
    settings.pixelSize
        = std::max(1, static_cast<int>(std::lround(_fontSize * ppu / SpriteRenderer::DefaultPixelsPerUnit)));
    settings.anchor = _anchor;
    settings.box = { _box.x * ppu, _box.y * ppu };
    // The commands point into this member, so a list must be drawn before the next AppendDraw
    // replaces it.
    _layout = LayoutText(_text, settings, TextMeasurement::Get());
    float k = 1 / ppu;
    DrawCommand line;
    line.color = _color;
    line.font = &_font;
    line.pixelSize = settings.pixelSize;
    // ppu cancels out, leaving the size of the object's x scale.
    line.scale = pixelsPerUnit * k;
    AppendTextLines(list, map, _layout, { -_box.x / 2, _box.y / 2 }, k, line);
}

}
