#include "services/LinkMarkup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using MyGame::Services::LinkMarkup;
using Link = LinkMarkup::Link;

struct ParseCase {
    const char* text;
    std::string displayed;
    std::vector<Link> links;
    bool wellFormed;
};

TEST(LinkMarkup, ReadsLinksAndLineBreaksAndShowsBrokenMarkupAsWritten)
{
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

TEST(LinkMarkup, ALinkClosingTheTextIsTappableAndMissingCaretsGiveNoArea)
{
    LinkMarkup markup = LinkMarkup::Parse("Read [Terms] and [Privacy]");
    const std::size_t length = markup.Displayed().size();
    auto everyCaret = [&](std::size_t i) -> std::optional<Engine::Vector2> {
        if (i > length)
            return std::nullopt;
        return Engine::Vector2 { 10.0f * static_cast<float>(i), 0.0f };
    };
    auto bounds = markup.BuildBounds(everyCaret, 5.0f, 1.0f);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(LinkMarkup::LinksAt(bounds, { 70, -5 }), std::vector<int> { 0 });
    EXPECT_EQ(LinkMarkup::LinksAt(bounds, { 215, -5 }), std::vector<int> { 1 }) << "the last link reaches the end";
    EXPECT_TRUE(LinkMarkup::LinksAt(bounds, { 120, -5 }).empty()) << "between the links";
    EXPECT_TRUE(LinkMarkup::LinksAt(bounds, { 50, -5 }).empty()) << "the edge is outside";

    auto noEndCaret = [&](std::size_t i) { return i < length ? everyCaret(i) : std::nullopt; };
    bounds = markup.BuildBounds(noEndCaret, 5.0f, 1.0f);
    EXPECT_EQ(LinkMarkup::LinksAt(bounds, { 70, -5 }), std::vector<int> { 0 });
    EXPECT_TRUE(LinkMarkup::LinksAt(bounds, { 215, -5 }).empty());

    auto scaled = markup.BuildBounds(everyCaret, 5.0f, 0.5f);
    EXPECT_EQ(LinkMarkup::LinksAt(scaled, { 35, -5 }), std::vector<int> { 0 });
}

}
