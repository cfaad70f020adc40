/*
 * Checks how move scripts and mechanic settings are read from JSON, looked up and written back. A
 * script belongs to an outcome class and a card count, and its moves are split into windows of
 * that count, one for each attempt. The tests load small texts through a reader that reports to
 * the warning log, then compare the normalised settings and the captured warnings. One test loads
 * the shipped content through Instance() and checks that it covers the generated levels.
 */
#include "cards/GameLevelMechanicSettings.h"
#include "cards/GameLevelMovesSettings.h"
#include "tests/core/helpers/BoundCases.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace MyGame::Level::GameLevel::Moves;
using MyGame::Level::LevelResultType;
using MyGame::Level::Card::Card;
using MyGame::Level::Card::Dignity;
using MyGame::Level::Card::Suit;
using MyGame::Level::GameLevel::Mechanics::GameLevelMechanicSettings;

// Problems go to the warning log, so a caller that wants to check them must create its LogCapture
// before calling this.
GameLevelMovesSettings Load(const char* text)
{
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    return GameLevelMovesSettings::FromJson(Engine::Json::parse(text), "moves.json", problems);
}

TEST(GameLevelMovesSettings, PicksTheFirstVariantOfTheClassAndCount)
{
    Engine::LogCapture log;
    // Two variants share the Win class and count 2 but hold different moves, so the lookups below
    // reveal which one was taken. The other classes have one variant each, with a different count
    // or move type.
    auto settings = Load(R"({
        "variantsMovesOnWinLevel": [
            {"CountCard": 2, "MinActiveCard": {"Suit": 4, "Dignity": 4}, "MaxActiveCard": {"Suit": 4, "Dignity": 8},
             "Moves": [{"Type": 1}, {"Type": 2}]},
            {"CountCard": 2, "Moves": [{"Type": 0}, {"Type": 0}]}
        ],
        "variantsMovesOnLoseLevel": [{"CountCard": 1, "Moves": [{"Type": 2}]}],
        "variantsMovesOnRandomLevel": [{"CountCard": 1, "Moves": [{"Type": 0}]}],
        "variantsMovesOnWinLevelAfterLoseRandomLevel": [{"CountCard": 1, "Moves": [{"Type": 1}]}]
    })");
    EXPECT_EQ(log.Lines().size(), 0u);

    ASSERT_EQ(settings.GetMoves(2, LevelResultType::Win).size(), 2u);
    // The first variant's second move is a LoseCard; the second variant has RandomCard there, so
    // this fails if the later variant wins.
    EXPECT_EQ(settings.GetMoves(2, LevelResultType::Win)[1].Type, MoveType::LoseCard);
    // Suit 4 is Random and dignities count from Two as 0, so 4 and 8 read as any Six and any Ten.
    EXPECT_EQ(
        settings.GetActiveCardRange(2, LevelResultType::Win), std::make_pair(Card(Dignity::Six), Card(Dignity::Ten)));
    EXPECT_EQ(settings.GetMoves(1, LevelResultType::Lose)[0].Type, MoveType::LoseCard);
    EXPECT_EQ(settings.GetMoves(1, LevelResultType::Random)[0].Type, MoveType::RandomCard);
    EXPECT_EQ(settings.GetMoves(1, LevelResultType::WinAfterLoseRandom)[0].Type, MoveType::WinCard);

    // Without a matching variant the lookup gives no moves and the widest range, Two to Ace. Count
    // 3 has no Win variant, and the Premade class has no list in this JSON.
    auto fullRange = std::make_pair(Card(Dignity::Two), Card(Dignity::Ace));
    EXPECT_TRUE(settings.GetMoves(3, LevelResultType::Win).empty());
    EXPECT_EQ(settings.GetActiveCardRange(3, LevelResultType::Win), fullRange);
    EXPECT_TRUE(settings.GetMoves(1, LevelResultType::Premade).empty());
    EXPECT_EQ(settings.GetActiveCardRange(1, LevelResultType::Premade), fullRange);

    Engine::ContentProblems problems;
    // Loading the written JSON and writing it again must give the same text, so no field is lost
    // or changed on the way.
    auto again = GameLevelMovesSettings::FromJson(settings.ToJson(), "again.json", problems);
    EXPECT_EQ(again.ToJson(), settings.ToJson());
}

// The check is a plain function pointer, so the lambdas in the table cannot capture anything and
// work on the loaded settings they receive.
struct BadCase {
    const char* name;
    const char* json;
    void (*check)(const GameLevelMovesSettings&);
    const char* warning;
};

// Bad input is repaired at the smallest level that makes sense. A bad field takes its default,
// while a variant that is no object or has a count below 1 is skipped and its neighbours stay.
// Three moves for a count of 2 make one and a half windows, which is reported but kept.
const BadCase BadCases[] = {
    { "unknown move type reads as RandomCard",
        R"({"variantsMovesOnWinLevel": [{"CountCard": 2, "Moves": [{"Type": 1}, {"Type": 3}]}]})",
        [](const GameLevelMovesSettings& s) {
            // The bad move keeps its place in the script, so the moves after it would not shift
            // into other turns.
            EXPECT_EQ(s.GetMoves(2, LevelResultType::Win)[1].Type, MoveType::RandomCard);
        },
        "moves.json: /variantsMovesOnWinLevel/0/Moves/1/Type: expected a value from 0 to 2, got 3" },
    { "card that is no card",
        R"({"variantsMovesOnLoseLevel": [{"CountCard": 1, "MinActiveCard": {"Suit": 2, "Dignity": 99},
        "Moves": [{"Type": 2}]}]})",
        [](const GameLevelMovesSettings& s) {
            // Dignity 99 falls back to Random while suit 2 survives, which leaves the pattern for
            // any Heart.
            EXPECT_EQ(s.GetActiveCardRange(1, LevelResultType::Lose).first, Card(Suit::Hearts));
        },
        "moves.json: /variantsMovesOnLoseLevel/0/MinActiveCard/Dignity: expected a value from 0 to 13, got 99" },
    { "count of 0 is skipped", R"({"variantsMovesOnRandomLevel": [{"CountCard": 0, "Moves": []},
        {"CountCard": -1, "Moves": [{"Type": 1}]}]})",
        [](const GameLevelMovesSettings& s) { EXPECT_TRUE(s.GetVariants(LevelResultType::Random).empty()); },
        "moves.json: /variantsMovesOnRandomLevel/0/CountCard: expected a value from 1 to 52, got 0" },
    { "length that is no whole number of windows is kept",
        R"({"variantsMovesOnWinLevel": [{"CountCard": 2, "Moves": [{"Type": 1}, {"Type": 1}, {"Type": 2}]}]})",
        [](const GameLevelMovesSettings& s) { EXPECT_EQ(s.GetMoves(2, LevelResultType::Win).size(), 3u); },
        "moves.json: /variantsMovesOnWinLevel/0/Moves: 3 moves are no whole number of windows of 2" },
    { "variant that is no object", R"({"variantsMovesOnWinLevel": [5, {"CountCard": 1, "Moves": [{"Type": 1}]}]})",
        [](const GameLevelMovesSettings& s) { EXPECT_EQ(s.GetVariants(LevelResultType::Win).size(), 1u); },
        "moves.json: /variantsMovesOnWinLevel/0: expected an object; entry skipped" },
};

TEST(GameLevelMovesSettings, BadInputIsNormalisedWithAWarning)
{
    for (const auto& c : BadCases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        // The load runs inside the argument, after the capture has started, and the row's check
        // sees the finished settings.
        c.check(Load(c.json));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.warning), 1);
    }
}

// The three listed patterns read as any Ace, any Heart and, once the bad suit 7 has become Random,
// any Two. A card is exempt when one of them matches it.
TEST(GameLevelMechanicSettings, ListedPatternsWaiveTheSameDignityRule)
{
    Engine::LogCapture log;
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    auto settings = GameLevelMechanicSettings::FromJson(
        Engine::Json::parse(R"({"allowSameCard": false, "cardsAllowSameCard": [{"Suit": 4, "Dignity": 12},
            {"Suit": 2, "Dignity": 13}, {"Suit": 7, "Dignity": 0}]})"),
        "mechanic.json", problems);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                  "mechanic.json: /cardsAllowSameCard/2/Suit: expected a value from 0 to 4, got 7"),
        1);
    // The general switch stays off, so the exemptions below come from the list alone.
    EXPECT_FALSE(settings.AllowSameCard());
    EXPECT_TRUE(settings.IsCardAllowSameCard(Card(Suit::Clubs, Dignity::Ace)));
    EXPECT_TRUE(settings.IsCardAllowSameCard(Card(Suit::Hearts, Dignity::Four)));
    EXPECT_TRUE(settings.IsCardAllowSameCard(Card(Suit::Spades, Dignity::Two))) << "a bad suit became Random";
    // The Four of Spades is no Ace, Heart or Two. The Four of Hearts above has the same dignity
    // and passes through its suit.
    EXPECT_FALSE(settings.IsCardAllowSameCard(Card(Suit::Spades, Dignity::Four)));
    EXPECT_EQ(
        GameLevelMechanicSettings::FromJson(settings.ToJson(), "again.json", problems).ToJson(), settings.ToJson());
}

// The authored scripts serve every generated card count in every outcome class, in whole
// windows, and load without a warning.
TEST(GameLevelMovesSettings, ShippedScriptsCoverEveryGeneratedCount)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    // Capturing has to begin before Instance() is called, or warnings raised while the settings
    // load would be missed.
    Engine::LogCapture log;
    const auto& settings = GameLevelMovesSettings::Instance();
    // The result is not needed; the call makes these settings load so that their warnings reach
    // the log too.
    GameLevelMechanicSettings::Instance();
    EXPECT_EQ(log.Lines().size(), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    for (auto type :
        { LevelResultType::Win, LevelResultType::Lose, LevelResultType::Random, LevelResultType::WinAfterLoseRandom }) {
        for (int count = 5; count <= 10; ++count) {
            SCOPED_TRACE(ToString(type) + " " + std::to_string(count));
            const auto& moves = settings.GetMoves(count, type);
            // Two windows are the minimum, so a count of 5 needs at least 10 moves.
            EXPECT_GE(moves.size(), 2u * count) << "a retry after a loss plays another window";
            // A remainder would leave a short last window: 12 moves for a count of 5 would give
            // windows of 5, 5 and 2.
            EXPECT_EQ(moves.size() % static_cast<std::size_t>(count), 0u);
        }
    }
}

}

namespace {

// Each row names a field by JSON pointer, gives a value and, when that value is out of range, the
// range expected in the report. Both ends of 1 to 52 are accepted; 53 lies just outside and
// 2000000000 far outside while still fitting a 32-bit int.
TEST(GameLevelMovesSettings, CountsOutsideTheirRangeAreRefused)
{
    // The base document is valid by itself, so a reported problem comes from the value a row puts
    // in.
    auto base = Engine::Json::parse(R"({"variantsMovesOnWinLevel": [{"CountCard": 1, "Moves": []}]})");
    TestHelpers::CheckBounds(
        base, "moves.json",
        {
            { "/variantsMovesOnWinLevel/0/CountCard", "1", nullptr },
            { "/variantsMovesOnWinLevel/0/CountCard", "52", nullptr },
            { "/variantsMovesOnWinLevel/0/CountCard", "53", "1 to 52" },
            { "/variantsMovesOnWinLevel/0/CountCard", "2000000000", "1 to 52" },
            { "/variantsMovesOnWinLevel/0/MinActiveCard/Dignity", "14", "0 to 13" },
        },
        [](const Engine::Json& json, Engine::ContentProblems& problems) {
            // The helper gets loading and writing back as two functions, which keeps it
            // independent of the settings type.
            return GameLevelMovesSettings::FromJson(json, "moves.json", problems);
        },
        [](const GameLevelMovesSettings& settings) { return settings.ToJson(); });
}

}
