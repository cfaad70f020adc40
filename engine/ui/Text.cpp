/*
 * Lays out a string in screen pixels, keeps the result, and draws from it and answers size, fit
 * and character queries. The setters just mark the layout dirty; the queries go through GetLayout
 * and drawing calls Relayout directly, so the work happens on the first use after a change. Kept
 * values are pixels at _layoutScale and are divided by it on the way back to canvas units.
 * GetPreferredSize makes a separate layout that is not kept.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Text::SetText(std::string text)
{
    if (text != _text) {
        _text = std::move(text);
        Invalidate();
    }
}

void Text::SetFont(const std::string& name)
{
    _font = Fonts::Resolve(name);
    Invalidate();
}

void Text::SetFontSize(float size)
{
    _fontSize = std::max(size, 1.0f);
    Invalidate();
}

void Text::SetAlignment(TextAnchor anchor)
{
    _settings.anchor = anchor;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrap wrap)
{
    _settings.horizontal = wrap;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalWrap wrap)
{
    _settings.vertical = wrap;
    Invalidate();
}

void Text::SetLineSpacing(float spacing)
{
    _settings.lineSpacing = std::max(spacing, 0.1f);
    Invalidate();
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize)
{
    _bestFit = bestFit;
    _minSize = std::max(minSize, 1.0f);
    // A maximum below the minimum is raised to it: 20 and 12 search just size 20.
    _maxSize = std::max(maxSize, _minSize);
    Invalidate();
}

float Text::ScaleFactor() const
{
    const RectTransform* rect = GetRectTransform();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->GetScaleFactor() : 1.0f;
}

TextLayoutResult Text::LayoutAt(float size, float scaleFactor, Vector2 boxPixels) const
{
    TextLayoutSettings settings = _settings;
    settings.font = _font;
    // Whole pixels, at least one: size 40 at scale 0.77 is 30.8, laid out at 31.
    settings.pixelSize = std::max(1, static_cast<int>(std::lround(size * scaleFactor)));
    settings.box = boxPixels;
    return LayoutText(_text, settings, TextMeasurement::Get());
}

void Text::Relayout(float scaleFactor) const
{
    const RectTransform* rect = GetRectTransform();
    Vector2 size = rect ? rect->GetSize() : Vector2 {};
    Vector2 box { size.x * scaleFactor, size.y * scaleFactor };
    // The box and scale are compared as well as the dirty flag, because resizing the rectangle or
    // rescaling the canvas does not call Invalidate.
    if (!_dirty && scaleFactor == _layoutScale && box == _layoutBox
        && _layoutGeneration == TextMeasurement::Generation())
        return;
    _dirty = false;
    _layoutScale = scaleFactor;
    _layoutBox = box;
    _layoutGeneration = TextMeasurement::Generation();
    if (!_bestFit) {
        _usedSize = _fontSize;
        _layout = LayoutAt(_fontSize, scaleFactor, box);
        return;
    }
    // Whole sizes from the largest down; the smallest is used even when it overflows.
    for (float candidate = std::floor(_maxSize); candidate >= _minSize; candidate -= 1) {
        TextLayoutResult layout = LayoutAt(candidate, scaleFactor, box);
        // The height is checked apart from overflowed, which LayoutText does not set for lines
        // running below the box when vertical overflow is allowed.
        if (!layout.overflowed && layout.size.y <= box.y + 0.5f) {
            _usedSize = candidate;
            _layout = std::move(layout);
            return;
        }
    }
    // Also reached with a fractional minimum: 10.5 tries sizes down to 11, then uses 10.5 itself.
    _usedSize = _minSize;
    _layout = LayoutAt(_minSize, scaleFactor, box);
}

const TextLayoutResult& Text::GetLayout() const
{
    Relayout(ScaleFactor());
    return _layout;
}

float Text::GetUsedFontSize() const
{
    GetLayout();
    return _usedSize;
}

Vector2 Text::GetMeasuredSize() const
{
    const TextLayoutResult& layout = GetLayout();
    return { layout.size.x / _layoutScale, layout.size.y / _layoutScale };
}

Vector2 Text::GetPreferredSize() const
{
    float scale = ScaleFactor();
    TextLayoutSettings settings = _settings;
    // With both modes on Overflow just the text's own line breaks remain, and the box no longer
    // affects the size.
    settings.horizontal = HorizontalWrap::Overflow;
    settings.vertical = VerticalWrap::Overflow;
    settings.font = _font;
    settings.pixelSize = std::max(1, static_cast<int>(std::lround(GetUsedFontSize() * scale)));
    TextLayoutResult layout = LayoutText(_text, settings, TextMeasurement::Get());
    return { layout.size.x / scale, layout.size.y / scale };
}

bool Text::FitsRect() const
{
    const TextLayoutResult& layout = GetLayout();
    return !layout.overflowed && layout.size.y <= _layoutBox.y + 0.5f && layout.size.x <= _layoutBox.x + 0.5f;
}

int Text::GetCharacterCount() const
{
    return static_cast<int>(GetLayout().glyphs.size());
}

Rect Text::GetCharacterRect(int glyph) const
{
    const TextLayoutResult& layout = GetLayout();
    if (glyph < 0 || glyph >= static_cast<int>(layout.glyphs.size()))
        return {};
    const RectTransform* rectTransform = GetRectTransform();
    Rect box = rectTransform ? rectTransform->GetRect() : Rect {};
    const Rect& pixels = layout.glyphs[static_cast<std::size_t>(glyph)].rect;
    float k = 1 / _layoutScale;
    // Layout y runs down from the top edge, own space y up. With the top at 50 and scale 2, a
    // glyph at y 20, 40 high, starts at 50 - 60 / 2 = 20 and is 20 high.
    return { box.x + pixels.x * k, box.y + box.height - (pixels.y + pixels.height) * k, pixels.width * k,
        pixels.height * k };
}

int Text::GetSourceIndex(int glyph) const
{
    const TextLayoutResult& layout = GetLayout();
    if (glyph < 0 || glyph >= static_cast<int>(layout.glyphs.size()))
        return -1;
    // An index into the decoded characters, not the UTF-8 bytes; line breaks count too.
    return layout.glyphs[static_cast<std::size_t>(glyph)].sourceIndex;
}

int Text::GetCharacterAt(Vector2 screen) const
{
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform)
        return -1;
    Vector2 local = rectTransform->ScreenToLocal(screen);
    for (int i = 0, count = GetCharacterCount(); i < count; ++i) {
        Rect rect = GetCharacterRect(i);
        // The far edges are excluded, so a point on the border of two neighbours belongs to one of
        // them.
        if (local.x >= rect.x && local.x < rect.x + rect.width && local.y >= rect.y && local.y < rect.y + rect.height)
            return i;
    }
    return -1;
}

void Text::AppendDraw(UiDrawContext& context) const
{
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform || _text.empty())
        return;
    Color color = GetColor();
    color.a *= context.groupAlpha;
    if (color.a <= 0)
        return;
    Relayout(context.scaleFactor);
    Rect box = rectTransform->GetRect();
    float k = 1 / _layoutScale;
    // Must round as LayoutAt does, so that glyphs are drawn at the size they were measured at.
    int pixelSize = std::max(1, static_cast<int>(std::lround(_usedSize * _layoutScale)));
    Vector2 unit = context.localToScreen.ApplyVector({ k, 0 });
    // The length of one layout pixel on screen, whatever the rotation: k = 0.5 under a map that
    // doubles gives 1.
    float scale = std::hypot(unit.x, unit.y);
    DrawCommand line;
    line.color = color;
    line.font = &_font;
    line.pixelSize = pixelSize;
    line.scale = scale;
    AppendTextLines(context.list, context.localToScreen, _layout, { box.x, box.y + box.height }, k, line);
}

}
