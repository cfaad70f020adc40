/*
 * Tests the level settings, the levels generated from them and the record a level is saved as. The
 * settings answer whether a repeat or exit is allowed, how many coins a choice is worth and how
 * many cards a level gets, the last drawn through a RandomSource. LevelData is built from settings
 * or from a LevelSaveData, and converted back to a save record. The closing tests read settings
 * and save records with numbers at and beyond their ranges, where a refused number leaves the
 * default in place.
 */
#include "levels/LevelSaveData.h"
#include "levels/LevelSettings.h"
#include "levels/records/LevelData.h"
#include "tests/core/helpers/BoundCases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace MyGame::Level;
using MyGame::Core::RandomSource;
using MyGame::Level::Card::Card;
using MyGame::Level::Card::Dignity;
using MyGame::Level::Card::Suit;
using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::ChoiceType;
using MyGame::Level::GameLevel::Field::Point;
using MyGame::Level::GameLevel::Field::StackPoints;

TEST(LevelSettings, RepeatAndExitThresholds)
{
    LevelSettings settings;
    settings.levelRepeatAllowed = 3;
    settings.levelExitAllowed = 5;
    struct Case {
        int level;
        int losses;
        bool repeat;
    };
    // With the threshold at 3, level 2 is refused even after 4 losses, level 3 needs a loss first,
    // and level 4 is allowed without one.
    const Case repeats[] = { { 2, 0, false }, { 2, 4, false }, { 3, 0, false }, { 3, 1, true }, { 4, 0, true } };
    for (const auto& c : repeats) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", losses " << c.losses);
        EXPECT_EQ(settings.IsLevelRepeatAllowed(c.level, c.losses), c.repeat);
    }
    // The exit threshold itself counts as reached: 4 is refused, 5 and 6 are allowed.
    EXPECT_FALSE(settings.IsLevelExitAllowed(4));
    EXPECT_TRUE(settings.IsLevelExitAllowed(5));
    EXPECT_TRUE(settings.IsLevelExitAllowed(6));
}

TEST(LevelSettings, CoinsFollowThePredictionFamily)
{
    LevelSettings settings;
    settings.bigOrLessCoins = 1;
    settings.redOrBlackCoins = 2;
    settings.suitCoins = 3;
    // Each family has its own amount, so a wrong mapping shows. 99 is no known choice and falls
    // back to the Big or Less amount of 1.
    const std::pair<ChoiceType, int> cases[] = {
        { ChoiceType::Big, 1 },
        { ChoiceType::Less, 1 },
        { ChoiceType::Red, 2 },
        { ChoiceType::Black, 2 },
        { ChoiceType::Clubs, 3 },
        { ChoiceType::Diamonds, 3 },
        { ChoiceType::Hearts, 3 },
        { ChoiceType::Spades, 3 },
        { static_cast<ChoiceType>(99), 1 },
    };
    for (auto [type, coins] : cases)
        EXPECT_EQ(settings.GetCountCoinsByChoiceType(type), coins) << static_cast<int>(type);
}

TEST(LevelSettings, CardCountsComeFromTheClassRange)
{
    LevelSettings settings;
    // Equal ends leave one possible result, so these checks don't depend on what the random source
    // draws.
    settings.winLevelMinCountCards = settings.winLevelMaxCountCards = 4;
    settings.loseLevelMinCountCards = settings.loseLevelMaxCountCards = 9;
    settings.randomLevelMinCountCards = settings.randomLevelMaxCountCards = 6;
    RandomSource random(1);
    EXPECT_EQ(settings.GetCountCards(LevelResultType::Win, random), 4);
    EXPECT_EQ(settings.GetCountCards(LevelResultType::Lose, random), 9);
    // Result types other than Win and Lose share the random range, Premade and WinAfterLoseRandom
    // included.
    for (auto type : { LevelResultType::Random, LevelResultType::Premade, LevelResultType::WinAfterLoseRandom })
        EXPECT_EQ(settings.GetCountCards(type, random), 6);

    settings.randomLevelMinCountCards = 5;
    settings.randomLevelMaxCountCards = 10;
    // The set must match exactly: 5 and 10 have to turn up, so the range includes its ends, and 4
    // or 11 must not. 300 draws over six numbers make a chance gap very unlikely.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(settings.GetCountCards(LevelResultType::Random, random));
    EXPECT_EQ(seen, (std::set<int> { 5, 6, 7, 8, 9, 10 }));
}

TEST(LevelSettings, ReadsItsFieldsAndReportsUnknownOnes)
{
    Engine::LogCapture log;
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    // The misspelt atempts is reported and its 2 ignored, so attempts keeps the 4 given under the
    // right key.
    auto settings = LevelSettings::FromJson(Engine::Json::parse(R"({"attempts": 4, "suitCoins": 50, "atempts": 2})"),
        "settings/LevelSettings.json", problems);
    EXPECT_EQ(settings.attempts, 4);
    EXPECT_EQ(settings.GetCountAttepmts(), 4);
    EXPECT_EQ(settings.suitCoins, 50);
    EXPECT_TRUE(log.Contains("settings/LevelSettings.json: /atempts: unknown key"));
    EXPECT_EQ(LevelSettings::FromJson(settings.ToJson(), "copy", problems).ToJson(), settings.ToJson());
}

TEST(LevelData, GeneratedLevelsFromTheSettingsAndFromTheirStoredForm)
{
    LevelSettings settings;
    settings.randomLevelMinCountCards = settings.randomLevelMaxCountCards = 6;
    RandomSource random(2);
    // Just the card count is drawn here; layout, moves and active card are still empty in the
    // result.
    LevelData fresh = LevelData::GetLevelDataForRandomGeneratedLevel(settings, random);
    EXPECT_EQ(fresh.LevelType, LevelType::All);
    EXPECT_EQ(fresh.ResultType, LevelResultType::Random);
    EXPECT_EQ(fresh.CountCards, 6);
    EXPECT_TRUE(fresh.PlacesCardsPoint.empty());
    EXPECT_TRUE(fresh.Moves.empty());
    EXPECT_TRUE(fresh.ActiveCard.IsEmpty());
    EXPECT_EQ(fresh.ActiveCardPoint, Point::Zero());

    LevelSaveData stored;
    stored.ResultType = LevelResultType::Lose;
    // The count says 9 while the stacks below hold 3 cells. The conversion carries both over as
    // they are and doesn't derive one from the other.
    stored.CountCards = 9;
    stored.ActiveCardPoint = { 3, 3 };
    stored.PlacesCardsPoint
        = { StackPoints { { Point { 0, 0 }, Point { 0, 1 } } }, StackPoints { { Point { 6, 6 } } } };
    stored.ActiveCard = Card(Suit::Hearts, Dignity::Seven);
    LevelData level = LevelData::GetLevelDataBySaveLevelData(stored);
    // The stored record sets no level type or moves, so the level gets LevelType::All and an empty
    // script.
    EXPECT_EQ(level.LevelType, LevelType::All);
    EXPECT_EQ(level.ResultType, LevelResultType::Lose);
    EXPECT_EQ(level.CountCards, 9);
    EXPECT_EQ(level.ActiveCardPoint, stored.ActiveCardPoint);
    EXPECT_EQ(level.PlacesCardsPoint, stored.PlacesCardsPoint);
    EXPECT_EQ(level.ActiveCard, stored.ActiveCard);
    EXPECT_TRUE(level.Moves.empty());
    EXPECT_EQ(LevelSaveData::GetLevelSaveDataByLevelData(level), stored);

    // A blank record takes neither settings nor a random source, so its count is 0 rather than a
    // drawn one.
    LevelSaveData blank = LevelSaveData::GetLevelSaveDataForRandomGeneratedLevel();
    EXPECT_EQ(blank.CountCards, 0);
    EXPECT_EQ(blank.ResultType, LevelResultType::Random);
    EXPECT_TRUE(blank.ActiveCard.IsEmpty() && blank.PlacesCardsPoint.empty());
}

TEST(LevelSaveData, JsonRoundTripAndBadFields)
{
    LevelSaveData stored;
    stored.ResultType = LevelResultType::WinAfterLoseRandom;
    stored.CountCards = 7;
    stored.ActiveCardPoint = { 3, 2 };
    stored.PlacesCardsPoint = { StackPoints { { Point { 0, 0 } } } };
    stored.ActiveCard = Card(Suit::Spades, Dignity::Ace);
    Engine::ContentProblems none;
    EXPECT_EQ(LevelSaveData::FromJson(Engine::JsonReader(stored.ToJson(), "level", none)), stored);
    EXPECT_TRUE(none.IsEmpty()) << none.Describe();

    Engine::LogCapture log;
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    // The last argument is the place of this record inside a larger document. It goes in front of
    // reported paths, so /ResultType is reported as /RandomGenerateLevels/0/ResultType.
    auto bad = LevelSaveData::FromJson(Engine::JsonReader(
        Engine::Json::parse(R"({"ResultType": 9, "CountCards": -2})"), "level", problems, "/RandomGenerateLevels/0"));
    EXPECT_EQ(bad.ResultType, LevelResultType::Random);
    EXPECT_EQ(bad.CountCards, 0);
    EXPECT_TRUE(log.Contains("level: /RandomGenerateLevels/0/ResultType:"));
    EXPECT_TRUE(log.Contains("level: /RandomGenerateLevels/0/CountCards:"));
}

}

namespace {

TEST(LevelSettings, NumbersOutsideTheirRangeKeepTheirDefaults)
{
    const std::string file = "settings/LevelSettings.json";
    // The rows start from an empty object, so a field is absent until its number is put in.
    // 9999999999 doesn't fit a 32-bit int and must be refused, not wrapped into range. Card counts
    // start at 1 here, while level and save records also accept 0.
    TestHelpers::CheckBounds(
        Engine::Json::object(), file,
        {
            { "/attempts", "1", nullptr },
            { "/attempts", "100", nullptr },
            { "/attempts", "0", "1 to 100" },
            { "/attempts", "101", "1 to 100" },
            { "/attempts", "9999999999", "1 to 100" },
            { "/suitCoins", "0", nullptr },
            { "/suitCoins", "1000000", nullptr },
            { "/suitCoins", "-1", "0 to 1000000" },
            { "/bigOrLessCoins", "2147483647", "0 to 1000000" },
            { "/levelRepeatAllowed", "0", "1 to 1000000" },
            { "/levelExitAllowed", "1000001", "1 to 1000000" },
            { "/winLevelMaxCountCards", "52", nullptr },
            { "/winLevelMaxCountCards", "53", "1 to 52" },
            { "/randomLevelMinCountCards", "0", "1 to 52" },
            { "/loseLevelMaxCountCards", "2000000000", "1 to 52" },
        },
        [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            return LevelSettings::FromJson(json, file, problems);
        },
        [](const LevelSettings& settings) { return settings.ToJson(); });
}

TEST(LevelSaveData, NumbersOutsideTheirRangeKeepTheirDefaults)
{
    // The base holds one stack with one point, so the path to its y leads to an existing element.
    // -2147483648 is the lowest 32-bit int and must be refused like a plain negative number.
    auto base = Engine::Json::parse(R"({"ActiveCardPoint": {"x": 1, "y": 1},
        "PlacesCardsPoint": [{"Points": [{"x": 0, "y": 0}]}], "CountCards": 1, "ResultType": 1})");
    TestHelpers::CheckBounds(
        base, "save record \"level\"",
        {
            { "/CountCards", "52", nullptr },
            { "/CountCards", "53", "0 to 52" },
            { "/CountCards", "2000000000", "0 to 52" },
            { "/ResultType", "4", nullptr },
            { "/ResultType", "5", "0 to 4" },
            { "/ActiveCardPoint/x", "98", nullptr },
            { "/ActiveCardPoint/x", "99", "0 to 98" },
            { "/PlacesCardsPoint/0/Points/0/y", "-2147483648", "0 to 98" },
        },
        [](const Engine::Json& json, Engine::ContentProblems& problems) {
            return LevelSaveData::FromJson(Engine::JsonReader(json, "save record \"level\"", problems));
        },
        [](const LevelSaveData& save) { return save.ToJson(); });
}

}
