/*
 * Pins how level records behave as values and how they are read from and written to JSON. A sample
 * level with varied field values goes through a write and a read and must come back equal without
 * a log line. Tables of bad input then show the reading side: a field that can't be used falls
 * back to its default, the rest of the level is kept, and a warning names the path.
 */
#include "levels/records/LevelData.h"
#include "tests/core/helpers/BoundCases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace MyGame::Level;
using MyGame::Level::Card::Card;
using MyGame::Level::Card::Dignity;
using MyGame::Level::Card::Suit;
using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::Field::Point;
using MyGame::Level::GameLevel::Field::StackPoints;
using MyGame::Level::GameLevel::Moves::Move;
using MyGame::Level::GameLevel::Moves::MoveType;

// CountCards 3 agrees with the stacks, 2 cells and 1. The excluding move sits at index 1, where
// the tests below look for it, and lists one card with just a dignity and one with just a suit.
LevelData SampleLevel()
{
    LevelData level;
    level.LevelType = LevelType::BigOrLess;
    level.ResultType = LevelResultType::Premade;
    level.CountCards = 3;
    level.ActiveCardPoint = Point { 2, 7 };
    level.PlacesCardsPoint = { StackPoints { { Point { 0, 0 }, Point { 0, 1 } } }, StackPoints { { Point { 3, 4 } } } };
    level.ActiveCard = Card(Suit::Hearts, Dignity::Seven);
    Move exclude;
    exclude.Type = MoveType::LoseCard;
    exclude.ExcludeCards = true;
    exclude.Cards = { Card(Dignity::Ace), Card(Suit::Clubs) };
    level.Moves = { Move::GetRandom(), exclude };
    return level;
}

TEST(Point, ValueSemantics)
{
    EXPECT_EQ((Point { 2, 7 }), (Point { 2, 7 }));
    EXPECT_NE((Point { 2, 7 }), (Point { 7, 2 }));
    // 207 equals 2 * 100 + 7. The exact number is pinned, so a different way of hashing fails here
    // even if equal points still hash alike.
    EXPECT_EQ((Point { 2, 7 }).GetHashCode(), 207);
    EXPECT_EQ((Point { 2, 7 }).ToString(), "(2,7)");
    // Zero must hand out a value of its own: changing this copy may not alter what the next call
    // returns.
    Point zero = Point::Zero();
    zero.x = 5;
    EXPECT_EQ(Point::Zero(), (Point { 0, 0 }));
    EXPECT_EQ(zero, (Point { 5, 0 }));
}

TEST(Move, RandomMoveAndCloneOwnTheirLists)
{
    Move random = Move::GetRandom();
    EXPECT_EQ(random.Type, MoveType::RandomCard);
    EXPECT_FALSE(random.ExcludeCards || random.IncludeCards);
    EXPECT_TRUE(random.Cards.empty());

    Move original = SampleLevel().Moves[1];
    Move clone = original.Clone();
    EXPECT_EQ(clone, original);
    // Growing the clone from 2 cards to 3 would show in the original if the two shared one list.
    clone.Cards.push_back(Card(Dignity::Two));
    EXPECT_EQ(original.Cards.size(), 2u);
}

TEST(LevelData, JsonRoundTripIsExact)
{
    LevelData level = SampleLevel();
    Engine::Json json = level.ToJson();
    Engine::LogCapture log;
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    LevelData read = LevelData::FromJson(Engine::JsonReader(json, "level.json", problems));
    EXPECT_EQ(read, level);
    // Comparing the JSON as well catches a misread field that operator== leaves out.
    EXPECT_EQ(read.ToJson(), json);
    EXPECT_EQ(log.Lines().size(), 0u);

    // The stored shape, field by field.
    EXPECT_EQ(json["ActiveCardPoint"], Engine::Json::parse(R"({"x": 2, "y": 7})"));
    EXPECT_EQ(json["PlacesCardsPoint"][1], Engine::Json::parse(R"({"Points": [{"x": 3, "y": 4}]})"));
    // A card with no suit is stored as Suit 4 and one with no dignity as Dignity 13, one past the
    // real values. Ace alone is 4 and 12, Clubs alone 0 and 13.
    EXPECT_EQ(json["Moves"][1], Engine::Json::parse(R"({"Type": 2, "ExcludeCards": true, "IncludeCards": false,
        "Cards": [{"Suit": 4, "Dignity": 12}, {"Suit": 0, "Dignity": 13}]})"));
    EXPECT_EQ(json["LevelType"], 3);
    EXPECT_EQ(json["ResultType"], 3);
}

// check looks at the level that was read. warning is text the single warning must contain, and a
// null one means the input must be read without a warning.
struct BadLevelCase {
    const char* name;
    const char* json;
    void (*check)(const LevelData&);
    const char* warning;
};

const BadLevelCase BadLevelCases[] = {
    { "empty object gives the defaults", R"({})",
        [](const LevelData& l) {
            EXPECT_EQ(l, LevelData {});
            EXPECT_TRUE(l.ActiveCard.IsEmpty());
        },
        nullptr },
    { "negative count reads as 0", R"({"CountCards": -4})", [](const LevelData& l) { EXPECT_EQ(l.CountCards, 0); },
        "level.json: /CountCards: expected a value from 0 to 52, got -4; kept the default" },
    { "unknown move type reads as RandomCard", R"({"Moves": [{"Type": 1}, {"Type": 5, "IncludeCards": true}]})",
        [](const LevelData& l) {
            ASSERT_EQ(l.Moves.size(), 2u);
            EXPECT_EQ(l.Moves[0].Type, MoveType::WinCard);
            EXPECT_EQ(l.Moves[1].Type, MoveType::RandomCard);
            EXPECT_TRUE(l.Moves[1].IncludeCards) << "nothing else changes";
        },
        "level.json: /Moves/1/Type: expected a value from 0 to 2, got 5; kept the default" },
    { "move that is no object keeps its place", R"({"Moves": [3, {"Type": 2}]})",
        [](const LevelData& l) {
            // The unusable entry becomes a random move instead of being dropped, which would shift
            // the LoseCard move from index 1 to index 0.
            ASSERT_EQ(l.Moves.size(), 2u);
            EXPECT_EQ(l.Moves[0], Move::GetRandom());
            EXPECT_EQ(l.Moves[1].Type, MoveType::LoseCard);
        },
        "level.json: /Moves/0: expected a move object; read as RandomCard" },
    { "card out of range in a move list", R"({"Moves": [{"Cards": [{"Suit": 2, "Dignity": 40}]}]})",
        [](const LevelData& l) { EXPECT_EQ(l.Moves[0].Cards, std::vector<Card> { Card(Suit::Hearts) }); },
        "level.json: /Moves/0/Cards/0/Dignity: expected a value from 0 to 13, got 40" },
    { "active card that is no card", R"({"ActiveCard": [1, 2]})",
        [](const LevelData& l) { EXPECT_TRUE(l.ActiveCard.IsEmpty()); },
        "level.json: /ActiveCard: expected a card object; read as Empty" },
    { "result type out of range keeps Random", R"({"ResultType": 9})",
        [](const LevelData& l) { EXPECT_EQ(l.ResultType, LevelResultType::Random); }, "level.json: /ResultType" },
    { "unknown key", R"({"Count": 3})", [](const LevelData& l) { EXPECT_EQ(l.CountCards, 0); },
        "level.json: /Count: unknown key, skipped" },
};

TEST(LevelData, BadFieldsAreNormalisedWithAWarning)
{
    for (const auto& c : BadLevelCases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        Engine::Json json = Engine::Json::parse(c.json);
        Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
        c.check(LevelData::FromJson(Engine::JsonReader(json, "level.json", problems)));
        if (c.warning) {
            // The two counts together ask for the expected warning once and no other, so one bad
            // field can't set off a chain of messages.
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.warning), 1);
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
        } else {
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
        }
    }
}

}

namespace {

// A count of two billion cards made the move list reserve 16 GB; cells and enumerations
// past their ranges are refused the same way.
TEST(LevelData, NumbersOutsideTheirRangeKeepTheirDefaults)
{
    // The base holds a stack and a move so that the rows with index 0 have an element to point at.
    auto base = Engine::Json::parse(R"({"CountCards": 1, "PlacesCardsPoint": [{"Points": [{"x": 0, "y": 0}]}],
        "Moves": [{"Type": 1}]})");
    // A row gives a path, the number put there and the range the refusal must quote, or null where
    // the number is accepted. 52 cards pass and 53 don't; coordinate 98 passes and 99 doesn't.
    TestHelpers::CheckBounds(
        base, "levels/A.json",
        {
            { "/CountCards", "0", nullptr },
            { "/CountCards", "52", nullptr },
            { "/CountCards", "53", "0 to 52" },
            { "/CountCards", "2000000000", "0 to 52" },
            { "/CountCards", "-1", "0 to 52" },
            { "/LevelType", "4", nullptr },
            { "/LevelType", "5", "0 to 4" },
            { "/ResultType", "-1", "0 to 4" },
            { "/ActiveCardPoint/y", "99", "0 to 98" },
            { "/PlacesCardsPoint/0/Points/0/x", "98", nullptr },
            { "/PlacesCardsPoint/0/Points/0/x", "2147483647", "0 to 98" },
            { "/Moves/0/Type", "2", nullptr },
            { "/Moves/0/Type", "3", "0 to 2" },
        },
        [](const Engine::Json& json, Engine::ContentProblems& problems) {
            return LevelData::FromJson(Engine::JsonReader(json, "levels/A.json", problems));
        },
        [](const LevelData& level) { return level.ToJson(); });
}

}
