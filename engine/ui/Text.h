#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace Engine {

// A text in its rectangle: font by name, size in canvas units, colour, alignment, wrapping,
// line spacing and best fit (the largest size from min to max that fits the box). The
// layout is kept and redone when anything it depends on changes; tests read it to check
// that texts fit their boxes, and the consent prompt's links read each character's place.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // A font that does not exist is reported once and drawn in the default font.
    const std::string& GetFont() const { return _font; }
    void SetFont(const std::string& name);
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor GetAlignment() const { return _settings.anchor; }
    void SetAlignment(TextAnchor anchor);
    void SetHorizontalOverflow(HorizontalWrap wrap);
    void SetVerticalOverflow(VerticalWrap wrap);
    float GetLineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool IsBestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit, float minSize = 10, float maxSize = 80);

    // The layout in screen pixels from the rectangle's top-left corner.
    const TextLayoutResult& GetLayout() const;
    // The size the chosen layout was made at (canvas units): the font size, or the best fit.
    float GetUsedFontSize() const;
    // The laid-out block, and the block without wrapping, in canvas units.
    Vector2 GetMeasuredSize() const;
    Vector2 GetPreferredSize() const;
    // The whole text shows inside the rectangle.
    bool FitsRect() const;
    // Shown characters (see TextLayoutResult::glyphs), their boxes in the element's own
    // space, and which of them (-1 for none) lies under a screen point.
    int GetCharacterCount() const;
    Rect GetCharacterRect(int glyph) const;
    int GetSourceIndex(int glyph) const;
    int GetCharacterAt(Vector2 screen) const;

    void AppendDraw(UiDrawContext& context) const override;

private:
    float ScaleFactor() const;
    void Invalidate() { _dirty = true; }
    void Relayout(float scaleFactor) const;
    TextLayoutResult LayoutAt(float size, float scaleFactor, Vector2 boxPixels) const;

    std::string _text;
    std::string _font = "DejaVuSans";
    float _fontSize = 40;
    bool _bestFit = false;
    float _minSize = 10;
    float _maxSize = 80;
    TextLayoutSettings _settings;

    mutable TextLayoutResult _layout;
    mutable float _usedSize = 0;
    mutable bool _dirty = true;
    mutable float _layoutScale = 0;
    mutable Vector2 _layoutBox;
    mutable int _layoutGeneration = -1;
};

}
