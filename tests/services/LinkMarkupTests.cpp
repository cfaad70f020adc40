/*
 * Parses text with bracketed links and checks that a tap on the shown text raises the right link.
 * The table test calls LinkMarkup::Parse by itself; the fixture puts a LinkText on a canvas, and
 * its tests step the engine once after SetLinkText before they look at characters. A tap goes from
 * a source index to a glyph, from its rectangle to a screen point, and from there through
 * OnPointerClick to a listener that collects link numbers.
 */
#include "services/LinkText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Services::LinkMarkup;
using MyGame::Services::LinkText;
using Link = LinkMarkup::Link;

struct ParseCase {
    const char* text;
    std::string displayed;
    std::vector<Link> links;
    bool wellFormed;
};

TEST(LinkMarkup, ReadsLinksAndLineBreaksAndShowsBrokenMarkupAsWritten)
{
    // Link ranges exclude their end and count characters of the displayed text, not bytes: the
    // Cyrillic link is 8 to 15, where UTF-8 bytes would give 15 to 29. A line break counts as one
    // character, so Privacy starts at 6. One broken link drops the others too, as the last case
    // shows, but | still becomes a line break.
    const ParseCase cases[] = {
        { "[Terms]|[Privacy] now", "Terms\nPrivacy now", { { 0, 5 }, { 6, 13 } }, true },
        { "Read [Terms] and [Privacy]", "Read Terms and Privacy", { { 5, 10 }, { 15, 22 } }, true },
        { "Примите [Условия]", "Примите Условия", { { 8, 15 } }, true },
        { "no links|two lines", "no links\ntwo lines", {}, true },
        { "", "", {}, true },
        { "[]x", "x", { { 0, 0 } }, true },
        { "[", "[", {}, false },
        { "a ] b", "a ] b", {}, false },
        { "[a [b] c]", "[a [b] c]", {}, false },
        { "ok [Terms]|[never closed", "ok [Terms]\n[never closed", {}, false },
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        LinkMarkup markup = LinkMarkup::Parse(c.text);
        EXPECT_EQ(markup.Displayed(), c.displayed);
        EXPECT_EQ(markup.Links(), c.links);
        EXPECT_EQ(markup.IsWellFormed(), c.wellFormed);
        EXPECT_EQ(markup.Problem().empty(), c.wellFormed);
    }
}

struct Links : ::testing::Test {
    Engine::LogCapture log;
    Engine::Headless host;
    Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas");
    Engine::GameObject& element = Engine::Widgets::CreateElement(canvas, "Consent", { 900, 300 });
    LinkText& text = element.AddComponent<LinkText>();

    // The screen point at the middle of the shown character with this source index.
    Engine::Vector2 CharacterAt(std::size_t index)
    {
        for (int glyph = 0; glyph < text.GetCharacterCount(); ++glyph) {
            if (text.GetSourceIndex(glyph) != static_cast<int>(index))
                continue;
            Engine::Rect rect = text.GetCharacterRect(glyph);
            auto* rectTransform = element.GetComponent<Engine::RectTransform>();
            return rectTransform->GetLocalToScreen().Apply({ rect.x + rect.width / 2, rect.y + rect.height / 2 });
        }
        ADD_FAILURE() << "no character " << index;
        return {};
    }
    std::vector<int> Tap(std::size_t index)
    {
        std::vector<int> clicked;
        // Declared after clicked, so it is destroyed before the list that the listener writes to.
        auto listening = text.OnClickLink.Add([&](int link) { clicked.push_back(link); });
        Engine::PointerEventData data;
        data.position = CharacterAt(index);
        text.OnPointerClick(data);
        return clicked;
    }
};

TEST_F(Links, ATapOnALinksCharacterRaisesThatLinkUpToTheTextsEnd)
{
    text.SetLinkText("Read [Terms] and [Privacy]");
    host.driver.Step();
    EXPECT_EQ(text.GetText(), "Read Terms and Privacy");
    // Terms covers 5 to 10 with the end excluded, so 5 and 9 are its first and last characters.
    EXPECT_EQ(Tap(5), std::vector<int> { 0 });
    EXPECT_EQ(Tap(9), std::vector<int> { 0 });
    EXPECT_TRUE(Tap(11).empty()) << "between the links";
    EXPECT_EQ(Tap(15), std::vector<int> { 1 });
    EXPECT_EQ(Tap(21), std::vector<int> { 1 }) << "the last character of a link that ends the text";
    EXPECT_TRUE(text.LinksAt({ -500, -500 }).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(Links, BrokenMarkupShowsAsWrittenWithoutLinks)
{
    text.SetLinkText("Read [Terms and Privacy");
    host.driver.Step();
    EXPECT_EQ(text.GetText(), "Read [Terms and Privacy");
    // Index 6 is the T of Terms, since the bracket is shown and takes index 5.
    EXPECT_TRUE(Tap(6).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                  "LinkText on Consent: the link that starts at character 5 is never closed"),
        1);
}

}
