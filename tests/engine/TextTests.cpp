#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::TextAnchor;

// The approximation: glyphs 0.6 of the size wide, spaces 0.3, lines 1.2 apart.
Engine::TextLayoutResult Layout(const std::string& text, int size, Engine::Vector2 box,
    TextAnchor anchor = TextAnchor::UpperLeft, Engine::VerticalWrap vertical = Engine::VerticalWrap::Truncate)
{
    Engine::ApproximateTextMeasurer measurer;
    Engine::TextLayoutSettings settings;
    settings.pixelSize = size;
    settings.anchor = anchor;
    settings.vertical = vertical;
    settings.box = box;
    return Engine::LayoutText(text, settings, measurer);
}

std::vector<std::string> Lines(const Engine::TextLayoutResult& layout)
{
    std::vector<std::string> lines;
    for (const auto& line : layout.lines)
        lines.push_back(line.text);
    return lines;
}

TEST(TextLayout, WrapsAtSpacesAndInsideWordsTooLongForALine)
{
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At width 60, "aaaa bbbb" takes 24 + 3 + 24 = 51 and a third word would reach 78, so it
    // wraps. A run of spaces at a break belongs to neither line, and an empty source line stays as
    // an empty entry.
    const Case cases[] = {
        { "aaaa bbbb cccc", 60, { "aaaa bbbb", "cccc" } },
        { "aaaa bbbb cccc", 200, { "aaaa bbbb cccc" } },
        { "abcdefghij", 30, { "abcde", "fghij" } },
        { "one\n\ntwo", 200, { "one", "", "two" } },
        { "a    b", 12, { "a", "b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(Layout(c.text, 10, { c.width, 500 })), c.lines);
    }
}

TEST(TextLayout, AlignsAndTruncatesInsideTheBox)
{
    // The lines are 12 and 24 wide, so each is centred by itself at (100 - 12) / 2 = 44 and (100 -
    // 24) / 2 = 38. The block is 24 high and starts at 38, with y counted down from the top.
    auto centred = Layout("ab\nabcd", 10, { 100, 100 }, TextAnchor::MiddleCenter);
    ASSERT_EQ(centred.lines.size(), 2u);
    EXPECT_FLOAT_EQ(centred.lines[0].x, 44);
    EXPECT_FLOAT_EQ(centred.lines[1].x, 38);
    EXPECT_FLOAT_EQ(centred.lines[0].y, 38);
    EXPECT_FALSE(centred.overflowed);

    auto right = Layout("ab", 10, { 100, 100 }, TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(right.lines[0].x, 88);
    EXPECT_FLOAT_EQ(right.lines[0].y, 88);

    // Two lines take 24 of the 30 available and a third would need 36, so it is dropped whole. The
    // six glyphs are those of the kept lines; line breaks produce none.
    auto cut = Layout("one\ntwo\nthree", 10, { 100, 30 });
    EXPECT_EQ(Lines(cut), (std::vector<std::string> { "one", "two" }));
    EXPECT_TRUE(cut.overflowed);
    EXPECT_EQ(cut.glyphs.size(), 6u);
    auto kept = Layout("one\ntwo\nthree", 10, { 100, 30 }, TextAnchor::UpperLeft, Engine::VerticalWrap::Overflow);
    EXPECT_EQ(kept.lines.size(), 3u);
}

TEST(TextLayout, DecodesUtf8AndMarksBrokenBytes)
{
    EXPECT_EQ(Engine::DecodeUtf8("\xE2\x99\xA0 \xC3\xA9"), std::u32string(U"\u2660 \u00E9"));
    // Each undecodable byte gives its own replacement character, so the cut-off sequence at the
    // end gives two. The literal is split because a hex escape would otherwise take in the
    // following b as another digit.
    EXPECT_EQ(Engine::DecodeUtf8("a\xFF"
                                 "b\xE2\x99"),
        std::u32string(U"a\uFFFDb\uFFFD\uFFFD"));
}

// The host must stay declared before the canvas, whose initializer uses the host's world.
struct TextStage {
    Engine::Headless host;
    Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
};

TEST(Text, BestFitTakesTheLargestSizeThatFits)
{
    TextStage stage;
    auto& text = Engine::Widgets::CreateText(stage.canvas, "Title", "Hello world", 80, { 200, 50 });
    EXPECT_FALSE(text.FitsRect());
    text.SetBestFit(true, 10, 80);
    // One line of 6.3 x size pixels fits up to 31; two lines would need 20 or less.
    EXPECT_FLOAT_EQ(text.GetUsedFontSize(), 31);
    EXPECT_TRUE(text.FitsRect());
    EXPECT_LE(text.GetMeasuredSize().x, 200);

    // Even at size 10 the box height of 50 holds just four lines of 12, so the size stops at the
    // minimum and the text still reports that it does not fit.
    text.SetText("A text far too long to ever fit into so small a box, whatever the size: it runs on and on, "
                 "line after line, past the bottom of its box even at the smallest size allowed");
    EXPECT_FLOAT_EQ(text.GetUsedFontSize(), 10);
    EXPECT_FALSE(text.FitsRect());
}

TEST(Text, KnowsWhereEachCharacterIs)
{
    TextStage stage;
    auto& text = Engine::Widgets::CreateText(stage.canvas, "Link", "ab\ncd", 10, { 100, 24 });
    text.SetAlignment(TextAnchor::UpperLeft);
    ASSERT_EQ(text.GetCharacterCount(), 4);
    // The element is centred on the reference screen: its top-left corner is at (490, 948).
    Engine::Rect d = text.GetCharacterRect(3);
    EXPECT_FLOAT_EQ(d.x, -50 + 6);
    EXPECT_FLOAT_EQ(d.y, -12);
    EXPECT_FLOAT_EQ(d.width, 6);
    EXPECT_FLOAT_EQ(d.height, 12);
    // Screen points count y downwards. The first lies in the middle of d; the second is on the
    // first line but past its end at 12, so no character is hit.
    EXPECT_EQ(text.GetCharacterAt({ 490 + 9, 948 + 18 }), 3);
    EXPECT_EQ(text.GetSourceIndex(3), 4);
    EXPECT_EQ(text.GetCharacterAt({ 490 + 50, 948 + 5 }), -1);
}

TEST(Text, AMissingFontIsReportedOnceAndReplaced)
{
    TextStage stage;
    Engine::LogCapture log;
    auto& first = Engine::Widgets::CreateText(stage.canvas, "A", "x", 10, { 100, 100 });
    auto& second = Engine::Widgets::CreateText(stage.canvas, "B", "y", 10, { 100, 100 });
    first.SetFont("NoSuchFontAnywhere");
    second.SetFont("NoSuchFontAnywhere");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "font 'NoSuchFontAnywhere' not found"), 1);
    EXPECT_EQ(first.GetFont(), "DejaVuSans");
}

}
