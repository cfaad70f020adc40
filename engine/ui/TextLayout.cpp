/*
 * Turns UTF-8 text into placed glyphs and lines for a box, in pixels with y running down.
 * LayoutText decodes the text, cuts it into paragraphs at line breaks and hands each to
 * LineBuilder, which wraps it and appends to the shared result. Truncation, the overall size and
 * the alignment follow in that order, since each needs what the one before left. Widths come from
 * the measurer, which is given the previous character along with the current one.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace Engine {

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut off by the end becomes U+FFFD, and decoding resumes
        // one byte later, so the damage stays local.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits: for the bytes C3 A9 it leaves 3, and adding the six bits
        // 29 (hex) gives E9.
        char32_t codepoint = extra == 0 ? byte : byte & (0x3f >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) {
                valid = false;
                break;
            }
            codepoint = (codepoint << 6) | (next & 0x3f);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8: E9 is written as C3 A9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

namespace {

struct PendingGlyph {
    char32_t codepoint;
    int sourceIndex;
};

// Appends to result, whose lineHeight must be set before the first line is emitted.
struct LineBuilder {
    const TextLayoutSettings& settings;
    ITextMeasurer& measurer;
    TextLayoutResult& result;

    float Width(const std::vector<PendingGlyph>& glyphs, std::size_t count) const
    {
        float width = 0;
        char32_t previous = 0;
        for (std::size_t i = 0; i < count; ++i) {
            width += measurer.Advance(settings.font, settings.pixelSize, previous, glyphs[i].codepoint);
            previous = glyphs[i].codepoint;
        }
        return width;
    }

    void Emit(const std::vector<PendingGlyph>& glyphs, std::size_t count)
    {
        // Trailing spaces take no room at a wrap.
        while (count > 0 && glyphs[count - 1].codepoint == U' ' && settings.horizontal == HorizontalWrap::Wrap)
            --count;
        TextLayoutLine line;
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        line.y = static_cast<float>(result.lines.size()) * result.lineHeight;
        float x = 0;
        char32_t previous = 0;
        for (std::size_t i = 0; i < count; ++i) {
            float advance = measurer.Advance(settings.font, settings.pixelSize, previous, glyphs[i].codepoint);
            result.glyphs.push_back({ glyphs[i].codepoint, glyphs[i].sourceIndex,
                { x, line.y, advance, result.lineHeight }, static_cast<int>(result.lines.size()) });
            AppendUtf8(line.text, glyphs[i].codepoint);
            x += advance;
            previous = glyphs[i].codepoint;
        }
        line.width = x;
        line.glyphCount = static_cast<int>(count);
        result.lines.push_back(std::move(line));
    }

    void Paragraph(std::vector<PendingGlyph> glyphs)
    {
        // An empty paragraph still emits a line, so blank lines keep their height.
        if (settings.horizontal == HorizontalWrap::Overflow || glyphs.empty()) {
            Emit(glyphs, glyphs.size());
            return;
        }
        float limit = settings.box.x + 0.01f;
        while (!glyphs.empty()) {
            std::size_t fit = 0;
            float width = 0;
            char32_t previous = 0;
            while (fit < glyphs.size()) {
                float advance = measurer.Advance(settings.font, settings.pixelSize, previous, glyphs[fit].codepoint);
                // Spaces may hang past the limit, so a break falls before a character that is not
                // a space.
                if (width + advance > limit && glyphs[fit].codepoint != U' ')
                    break;
                width += advance;
                previous = glyphs[fit].codepoint;
                ++fit;
            }
            if (fit == glyphs.size()) {
                Emit(glyphs, fit);
                return;
            }
            // Break after the last space that fits; a word alone on its line breaks inside.
            std::size_t cut = fit;
            // With 10-pixel glyphs and a box 100 wide, "hello world foo" fits up to "worl"; the
            // cut moves back to 6, after the first space, and "world foo" goes on.
            for (std::size_t i = fit; i > 0; --i)
                if (glyphs[i - 1].codepoint == U' ') {
                    cut = i;
                    break;
                }
            // The cut is 0 when not even one character fits; taking one anyway keeps the loop
            // moving.
            if (cut == 0)
                cut = 1;
            Emit(glyphs, cut);
            std::size_t next = cut;
            // A space can come next just after that forced one-character cut; it is dropped, not
            // carried to the new line.
            while (next < glyphs.size() && glyphs[next].codepoint == U' ')
                ++next;
            glyphs.erase(glyphs.begin(), glyphs.begin() + static_cast<std::ptrdiff_t>(next));
        }
    }
};

}

TextLayoutResult LayoutText(std::string_view utf8, const TextLayoutSettings& settings, ITextMeasurer& measurer)
{
    TextLayoutResult result;
    result.lineHeight = measurer.LineHeight(settings.font, settings.pixelSize) * settings.lineSpacing;
    LineBuilder builder { settings, measurer, result };
    std::u32string text = DecodeUtf8(utf8);
    std::vector<PendingGlyph> paragraph;
    // Runs one past the end to flush the last paragraph, so empty text gives one empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            builder.Paragraph(std::move(paragraph));
            paragraph.clear();
            continue;
        }
        // Dropped, but still counted in the source index: in "a\r\nb" the b has index 3.
        if (text[i] == U'\r')
            continue;
        paragraph.push_back({ text[i], static_cast<int>(i) });
    }
    if (settings.vertical == VerticalWrap::Truncate) {
        std::size_t keep = 0;
        while (keep < result.lines.size() && static_cast<float>(keep + 1) * result.lineHeight <= settings.box.y + 0.5f)
            ++keep;
        if (keep < result.lines.size()) {
            result.overflowed = true;
            // Glyphs are stored line by line, so those of the dropped lines are the tail.
            int glyphs = keep == 0 ? 0 : result.lines[keep - 1].firstGlyph + result.lines[keep - 1].glyphCount;
            result.glyphs.resize(static_cast<std::size_t>(glyphs));
            result.lines.resize(keep);
        }
    }
    float widest = 0;
    for (const auto& line : result.lines)
        widest = std::max(widest, line.width);
    result.size = { widest, static_cast<float>(result.lines.size()) * result.lineHeight };
    if (widest > settings.box.x + 0.5f)
        result.overflowed = true;

    int anchor = static_cast<int>(settings.anchor);
    // Anchor values run in rows of three: 5 is column 2, giving 1 (right), and row 1, giving 0.5
    // (middle).
    float horizontal = static_cast<float>(anchor % 3) / 2;
    float vertical = static_cast<float>(anchor / 3) / 2;
    // Negative when the block is taller than the box: 140 in 100, centred, starts at -20.
    float top = (settings.box.y - result.size.y) * vertical;
    for (auto& line : result.lines) {
        // Each line is aligned by its own width; its glyphs were placed from x 0 and move with it.
        line.x = (settings.box.x - line.width) * horizontal;
        line.y += top;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            result.glyphs[static_cast<std::size_t>(g)].rect.x += line.x;
            result.glyphs[static_cast<std::size_t>(g)].rect.y += top;
        }
    }
    return result;
}

}
