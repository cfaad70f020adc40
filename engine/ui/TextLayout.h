#pragma once
#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ITextMeasurer;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Wrap breaks lines at spaces (inside a word too long for a line) to keep them in the box.
enum class HorizontalWrap { Wrap, Overflow };
// Truncate drops the lines that would reach below the box.
enum class VerticalWrap { Truncate, Overflow };

struct TextLayoutSettings {
    std::string font;
    int pixelSize = 32;
    TextAnchor anchor = TextAnchor::UpperLeft;
    HorizontalWrap horizontal = HorizontalWrap::Wrap;
    VerticalWrap vertical = VerticalWrap::Truncate;
    // A multiple of the font's line height.
    float lineSpacing = 1;
    // The box in pixels.
    Vector2 box;
};

// Pixels, from the box's top-left corner, y down.
struct TextLayoutLine {
    std::string text;
    float x = 0;
    float y = 0;
    float width = 0;
    int firstGlyph = 0;
    int glyphCount = 0;
};
struct TextLayoutGlyph {
    char32_t codepoint = 0;
    // Index of the character in the source text (counting code points, newlines too).
    int sourceIndex = 0;
    Rect rect;
    int line = 0;
};
struct TextLayoutResult {
    std::vector<TextLayoutLine> lines;
    // Every shown character except the line breaks and the spaces a wrap swallowed.
    std::vector<TextLayoutGlyph> glyphs;
    // The block the lines cover: the widest line by the lines' height.
    Vector2 size;
    float lineHeight = 0;
    // Lines were dropped (VerticalWrap::Truncate) or a line is wider than the box.
    bool overflowed = false;
};

TextLayoutResult LayoutText(std::string_view utf8, const TextLayoutSettings& settings, ITextMeasurer& measurer);

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codepoint);

}
