#pragma once
#include "engine/Color.h"
#include "engine/PropertyTargets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace Engine {

// A text in the world, sorted among the sprites by its sorting layer and order (a loading
// screen's caption above everything, a label on the table). Its box is centred on the
// object, in world units; the font size is in reference pixels, so a size of 40 reads as
// a canvas text of 40 on the same screen.
class TextRenderer : public WorldRenderer, public IColorTarget, public IOpacityTarget {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    void SetFont(const std::string& name);
    const std::string& GetFont() const { return _font; }
    void SetFontSize(float size) { _fontSize = size < 1 ? 1 : size; }
    float GetFontSize() const { return _fontSize; }
    void SetAlignment(TextAnchor anchor) { _anchor = anchor; }
    Vector2 GetBoxSize() const { return _box; }
    void SetBoxSize(Vector2 box) { _box = box; }
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    void AppendDraw(DrawList& list, const Camera& camera, const Screen& screen) const override;

private:
    std::string _text;
    std::string _font = "DejaVuSans";
    float _fontSize = 40;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    Vector2 _box { 4, 1 };
    Color _color = Color::White();
    // The last layout's lines, which the draw list points into until the next frame.
    mutable TextLayoutResult _layout;
};

}
