/*
 * Checks how cards and card patterns compare, print, hash and travel through JSON. A pattern is a
 * card whose suit, dignity or both are Random, and the constants below supply both kinds. Two
 * tables drive the larger tests: one lists pairs with their expected relations, the other lists
 * JSON texts with the cards and the warning they should give.
 */
#include "cards/values/Card.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace MyGame::Level::Card;

constexpr Card SevenClubs(Suit::Clubs, Dignity::Seven);
constexpr Card SevenHearts(Suit::Hearts, Dignity::Seven);
constexpr Card AnySeven(Dignity::Seven);
constexpr Card AnyHeart(Suit::Hearts);
constexpr Card AnyTwo(Dignity::Two);
constexpr Card TwoHearts(Suit::Hearts, Dignity::Two);

// The three relations differ in strictness: IsSame wants identical fields, Equals lets a Random
// field on either side match, and IsSamePartially lets only the left card's Random fields match.
struct RelationCase {
    const char* name;
    Card a;
    Card b;
    bool same;
    bool equals;
    bool aMatchesB; // a.IsSamePartially(b)
};

// The Seven pattern and the Seven of Hearts appear in both orders because IsSamePartially depends
// on the side: the pattern matches the card (true), the card does not match the pattern (false).
// Two patterns with different fixed fields, such as any Heart and any Two, do not match at all.
constexpr RelationCase RelationCases[] = {
    { "identical concrete", SevenClubs, SevenClubs, true, true, true },
    { "different concrete", SevenClubs, SevenHearts, false, false, false },
    { "dignity pattern vs its dignity", AnySeven, SevenHearts, false, true, true },
    { "concrete vs dignity pattern", SevenHearts, AnySeven, false, true, false },
    { "suit pattern vs its suit", AnyHeart, TwoHearts, false, true, true },
    { "suit pattern vs other suit", AnyHeart, SevenClubs, false, false, false },
    { "suit pattern vs dignity pattern", AnyHeart, AnyTwo, false, false, false },
    { "same wildcard", AnySeven, AnySeven, true, true, true },
    { "empty vs concrete", Card::Empty(), SevenClubs, false, false, false },
    { "empty vs suit pattern", Card::Empty(), AnyHeart, false, true, true },
    { "empty vs dignity pattern", Card::Empty(), AnySeven, false, false, false },
    { "empty vs empty", Card::Empty(), Card::Empty(), true, true, true },
};

TEST(Card, RelationsBetweenCardsAndPatterns)
{
    for (const auto& c : RelationCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.IsSame(c.b), c.same);
        EXPECT_EQ(c.a.Equals(c.b), c.equals);
        // The table gives one value for both orders, so the swapped call needs no column of its
        // own.
        EXPECT_EQ(c.b.Equals(c.a), c.equals) << "Equals is symmetric";
        EXPECT_EQ(c.a.IsSamePartially(c.b), c.aMatchesB);
    }
}

TEST(Card, ColoursAndComparisons)
{
    // Equal dignities count as both bigger and less, so two Sevens pass both checks.
    EXPECT_TRUE(SevenClubs.IsBig(SevenHearts));
    EXPECT_TRUE(SevenClubs.IsLess(SevenHearts));
    EXPECT_TRUE(SevenHearts.IsRed());
    EXPECT_TRUE(SevenClubs.IsBlack());
    // A card without a suit is neither red nor black, so one colour test is not the negation of
    // the other.
    EXPECT_FALSE(AnySeven.IsRed());
    EXPECT_FALSE(AnySeven.IsBlack());
    EXPECT_FALSE(AnySeven.IsClubs() || AnySeven.IsDiamonds() || AnySeven.IsHearts() || AnySeven.IsSpades());
    // A Random dignity ranks above an Ace wherever a pattern is compared.
    EXPECT_TRUE(AnyHeart.IsBig(Card(Suit::Spades, Dignity::Ace)));
    EXPECT_FALSE(AnyHeart.IsLess(Card(Suit::Spades, Dignity::Ace)));
}

TEST(Card, HashAndText)
{
    // Both expected hashes fit suit * 100 + dignity: 3 * 100 + 12 for the Ace of Spades and 4 *
    // 100 + 13 for the empty card.
    EXPECT_EQ(Card(Suit::Spades, Dignity::Ace).GetHashCode(), 312);
    EXPECT_EQ(Card::Empty().GetHashCode(), 413);
    EXPECT_EQ(Card(Suit::Hearts, Dignity::Queen).ToString(), "Card: [Queen Hearts]");
    EXPECT_EQ(Card::Empty().ToString(), "Card: [Random Random]");
    EXPECT_TRUE(Card::Empty().IsEmpty());
    EXPECT_FALSE(AnySeven.IsEmpty());
}

TEST(Card, JsonRoundTrip)
{
    for (Card card : { SevenHearts, AnySeven, AnyHeart, Card::Empty(), Card(Suit::Spades, Dignity::Ace) }) {
        Engine::Json json = card.ToJson();
        Engine::ContentProblems problems;
        EXPECT_EQ(Card::FromJson(Engine::JsonReader(json, "t.json", problems)), card);
        // Writing the card read back must give the same JSON, which also covers how Random fields
        // are stored.
        EXPECT_EQ(Card::FromJson(Engine::JsonReader(json, "t.json", problems)).ToJson(), json);
        EXPECT_TRUE(problems.IsEmpty()) << problems.Describe();
    }
    // Pins the stored numbers themselves; a round trip alone would still pass if the numbering of
    // suits or dignities changed.
    EXPECT_EQ(SevenHearts.ToJson(), Engine::Json::parse(R"({"Suit": 2, "Dignity": 5})"));
}

struct ReadCase {
    const char* name;
    const char* json; // The object holding "card" and "list".
    Card card;
    std::vector<Card> list;
    const char* warning; // Fragment of the expected warning, or nullptr for none.
};

// A bad or missing field falls back to Random by itself and the other field survives: suit 9 with
// dignity 5 reads as any Seven. A bad list entry becomes an Empty card instead of being dropped,
// so later entries keep their index.
const ReadCase ReadCases[] = {
    { "valid", R"({"card": {"Suit": 1, "Dignity": 12}, "list": [{"Suit": 4, "Dignity": 0}]})",
        Card(Suit::Diamonds, Dignity::Ace), { AnyTwo }, nullptr },
    { "missing card is Empty, missing list empty", R"({})", Card::Empty(), {}, nullptr },
    { "missing field is Random", R"({"card": {"Dignity": 5}})", AnySeven, {}, nullptr },
    { "suit out of range", R"({"card": {"Suit": 9, "Dignity": 5}})", AnySeven, {},
        "t.json: /card/Suit: expected a value from 0 to 4, got 9; kept the default" },
    { "negative dignity", R"({"card": {"Suit": 2, "Dignity": -1}})", AnyHeart, {},
        "t.json: /card/Dignity: expected a value from 0 to 13, got -1; kept the default" },
    { "card that is no object", R"({"card": 7})", Card::Empty(), {}, "t.json: /card: expected a card object" },
    { "list entry that is no object keeps its place", R"({"list": [{"Suit": 2, "Dignity": 0}, "x"]})", Card::Empty(),
        { TwoHearts, Card::Empty() }, "t.json: /list/1: expected a card object" },
    { "list that is no array", R"({"list": 3})", Card::Empty(), {}, "t.json: /list: expected an array of cards" },
};

TEST(Card, ReadingNormalisesBadCards)
{
    for (const auto& c : ReadCases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the reads so that the warnings they raise are counted.
        Engine::LogCapture log;
        Engine::Json json = Engine::Json::parse(c.json);
        Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
        Engine::JsonReader reader(json, "t.json", problems);
        EXPECT_EQ(Card::ReadField(reader, "card"), c.card);
        EXPECT_EQ(Card::ReadList(reader, "list"), c.list);
        // Both fields are read from every object, so a clean case must stay silent for the card
        // and the list together, even when one of them is missing.
        if (c.warning)
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.warning), 1);
        else
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    }
}

}
