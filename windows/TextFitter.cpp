/*
 * Finds a font size by trying: Fit sets a size on the text, asks the resulting layout whether it
 * shows whole, and steps down by one until it does. It notes the text, box and canvas scale it
 * worked with. Update compares those notes with the present values on each frame and calls Fit
 * again on a difference.
 */
#include "windows/TextFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Zembra::Main::Windows {

namespace {

float ScaleOf(const Engine::Text& text)
{
    const Engine::RectTransform* rect = text.GetRectTransform();
    const Engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->GetScaleFactor() : 1.0f;
}

Engine::Vector2 BoxOf(const Engine::Text& text)
{
    const Engine::RectTransform* rect = text.GetRectTransform();
    return rect ? rect->GetSize() : Engine::Vector2 {};
}

}

bool TextFitter::BreaksInsideWord(const Engine::Text& text)
{
    const Engine::TextLayoutResult& layout = text.GetLayout();
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for a layout
    // without lines.
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        const Engine::TextLayoutLine& line = layout.lines[i];
        const Engine::TextLayoutLine& next = layout.lines[i + 1];
        if (line.glyphCount == 0 || next.glyphCount == 0)
            continue;
        const auto& last = layout.glyphs[static_cast<std::size_t>(line.firstGlyph + line.glyphCount - 1)];
        // In "big cat" wrapped at the space, g has index 2 and c has index 4, so no word is cut.
        // Split as "bi" and "g", the indices are 1 and 2.
        const auto& first = layout.glyphs[static_cast<std::size_t>(next.firstGlyph)];
        // Between words the wrap swallows the space, and a line break is a character of its
        // own: only a cut inside a word leaves the two lines' characters adjacent.
        if (first.sourceIndex == last.sourceIndex + 1 && last.codepoint != U' ' && first.codepoint != U' ')
            return true;
    }
    return false;
}

bool TextFitter::ShowsWhole(const Engine::Text& text)
{
    return text.FitsRect() && !BreaksInsideWord(text);
}

void TextFitter::Fit()
{
    auto* text = GetGameObject().GetComponent<Engine::Text>();
    if (!text)
        return;
    // Noted before the search, so a text that fits at no size is not searched again on each frame.
    _fittedText = text->GetText();
    _fittedBox = BoxOf(*text);
    _fittedScale = ScaleOf(*text);
    if (text->IsBestFit())
        text->SetBestFit(false);
    // A range of 28 to 30.5 tries 30, 29 and 28.
    for (float size = std::floor(_maxSize); size >= _minSize; size -= 1) {
        text->SetFontSize(size);
        if (ShowsWhole(*text))
            return;
    }
    // Nothing fitted: the text stays at the minimum, even if it overflows.
    text->SetFontSize(_minSize);
}

void TextFitter::Update(float)
{
    auto* text = GetGameObject().GetComponent<Engine::Text>();
    if (!text)
        return;
    if (text->GetText() != _fittedText || BoxOf(*text) != _fittedBox || ScaleOf(*text) != _fittedScale)
        Fit();
}

}
