/*
 * Checks the shipped level content, then feeds small broken sets of content files to
 * LevelContentCheck. SoundContent builds a valid set in memory as a map from asset path to JSON, a
 * BrokenCase edits its own copy, and Check writes that copy to temporary assets before running the
 * check on it. The problems found are either flattened to text and compared with an empty string,
 * or searched for the file, path and reason the case names. The broken cases rely on the sound set
 * passing by itself.
 */
#include "levels/LevelContentCheck.h"

#include "tests/services/helpers/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace {

using Engine::Json;
using MyGame::Level::LevelContentCheck;

std::vector<Engine::ContentProblem> FindProblems()
{
    Engine::ContentProblems problems;
    LevelContentCheck::FindProblems(problems);
    return problems.All();
}

// No problems gives an empty string, so comparing with "" instead of testing a count makes a
// failing test print the problems in full.
std::string Describe(const std::vector<Engine::ContentProblem>& problems)
{
    std::string text;
    for (const auto& p : problems)
        text += p.file + ": " + p.Where() + ": " + p.reason + "\n";
    return text;
}

TEST(LevelContentCheck, ShippedContentIsSound)
{
    EXPECT_EQ(Describe(FindProblems()), "");
}

// One letter stands for one move: W gives Type 1 (WinCard), L gives 2 (LoseCard), and any other
// letter, such as R, gives 0 (RandomCard). "RWL" becomes the types 0, 1, 2.
Json Moves(const std::string& script)
{
    auto moves = Json::array();
    for (char type : script)
        moves.push_back(Json { { "Type", type == 'W' ? 1 : type == 'L' ? 2 : 0 } });
    return moves;
}

// The order of cells within a stack matters, because a later card must touch an earlier card of
// its stack.
Json Stacks(std::initializer_list<std::initializer_list<std::pair<int, int>>> stacks)
{
    auto list = Json::array();
    for (const auto& stack : stacks) {
        auto points = Json::array();
        for (auto [x, y] : stack)
            points.push_back(Json { { "x", x }, { "y", y } });
        list.push_back(Json { { "Points", points } });
    }
    return list;
}

// The active-card range runs from dignity 2 to 8 and leaves the suit open: Suit 4 is what a card
// made from a dignity alone is stored with. The script should fill whole windows of count moves.
Json Variant(int count, const std::string& script)
{
    return Json { { "CountCard", count }, { "MinActiveCard", { { "Suit", 4 }, { "Dignity", 2 } } },
        { "MaxActiveCard", { { "Suit", 4 }, { "Dignity", 8 } } }, { "Moves", Moves(script) } };
}

// The smallest sound content: every generated level has 5 cards, and a catalogue of one
// block holds a hand-made level with its own layout and a Win level without one.
std::map<std::string, Json> SoundContent()
{
    std::map<std::string, Json> files;
    // Each minimum equals its maximum, so generated levels need layouts and scripts for 5 cards
    // and no other count. The 3 attempts set the loss limits that the move scripts below are
    // measured against.
    files["settings/LevelSettings.json"] = Json { { "attempts", 3 }, { "winLevelMinCountCards", 5 },
        { "winLevelMaxCountCards", 5 }, { "loseLevelMinCountCards", 5 }, { "loseLevelMaxCountCards", 5 },
        { "randomLevelMinCountCards", 5 }, { "randomLevelMaxCountCards", 5 } };
    // The stacks hold 2 + 2 + 1 = 5 cards, as CountCards says. Neighbouring cells sit in one
    // stack, while cells of different stacks keep their distance, since touching ones count as
    // overlapping.
    files["settings/GameLevelFieldSettings.json"] = Json { { "rows", 7 }, { "columns", 7 },
        { "variantsFieldByCountCards",
            Json::array({ Json { { "CountCards", 5 },
                { "VariantsField",
                    Json::array({ Json { { "RotateFieldType", 1 }, { "ActiveCardPoint", { { "x", 3 }, { "y", 3 } } },
                        { "StacksPoints",
                            Stacks({ { { 0, 0 }, { 1, 0 } }, { { 0, 6 }, { 1, 6 } }, { { 6, 3 } } }) } } }) } } }) } };
    // With 3 attempts and windows of 5 moves, a winning script must hold fewer than 3 losses in
    // each window and a losing one at least 3: RWLRW has 1, RWWRW has 0 and LRLRL has 3. RWRRR in
    // the random list has none.
    files["settings/GameLevelMovesSettings.json"]
        = Json { { "variantsMovesOnWinLevel", Json::array({ Variant(5, "RWLRW") }) },
              { "variantsMovesOnLoseLevel", Json::array({ Variant(5, "LRLRL") }) },
              { "variantsMovesOnRandomLevel", Json::array({ Variant(5, "RWRRR") }) },
              { "variantsMovesOnWinLevelAfterLoseRandomLevel", Json::array({ Variant(5, "RWWRW") }) } };
    files["settings/GameLevelMechanicSettings.json"] = Json { { "allowSameCard", false } };
    files["settings/BlocksLevelsContainer.json"]
        = Json { { "blocksLevels", Json::array({ Json { { "NameBlock", "A" }, { "CountLevels", 2 } } }) } };
    files["levels/A.json"] = Json { { "levels",
        Json::array(
            { Json { { "ResultType", 3 }, { "CountCards", 5 }, { "ActiveCardPoint", { { "x", 3 }, { "y", 3 } } },
                  { "PlacesCardsPoint",
                      Stacks({ { { 0, 1 } }, { { 0, 3 } }, { { 0, 5 } }, { { 6, 2 } }, { { 6, 4 } } }) },
                  { "Moves", Moves("WWWWW") } },
                Json { { "ResultType", 1 }, { "CountCards", 5 } } }) } };
    return files;
}

// raw carries text that goes to a file as it stands, for content that a Json value can't express,
// such as a document cut off halfway.
std::vector<Engine::ContentProblem> Check(
    const std::map<std::string, Json>& files, const std::map<std::string, std::string>& raw = {})
{
    // Has to live until the function returns: the check reads the files written through it, and
    // the returned list is built before it is destroyed.
    TestHelpers::TempAssets assets;
    for (const auto& [file, json] : files)
        assets.Write(file, json.dump());
    for (const auto& [file, text] : raw)
        assets.Write(file, text);
    return FindProblems();
}

TEST(LevelContentCheck, TheSmallestSoundContentPasses)
{
    EXPECT_EQ(Describe(Check(SoundContent())), "");
}

// One edit to the sound content and a problem it must cause. file and path have to match exactly,
// while reason may be any part of the reported text.
struct BrokenCase {
    const char* rule;
    std::function<void(std::map<std::string, Json>&)> breakIt;
    const char* file;
    const char* path;
    const char* reason;
};

Json& Field(std::map<std::string, Json>& files)
{
    return files["settings/GameLevelFieldSettings.json"];
}
Json& FirstVariant(std::map<std::string, Json>& files)
{
    return Field(files)["variantsFieldByCountCards"][0]["VariantsField"][0];
}
Json& MovesOf(std::map<std::string, Json>& files, const char* key)
{
    return files["settings/GameLevelMovesSettings.json"][key][0];
}
Json& Level(std::map<std::string, Json>& files, int index)
{
    return files["levels/A.json"]["levels"][index];
}

// Paths count from 0, as do the stack numbers in the reasons, but windows, moves and levels in the
// reasons count from 1: "level 2" is /levels/1. The file named is where the problem is reported,
// not always the one edited: a catalogue level with 7 cards is reported in
// GameLevelFieldSettings.json, where the layout is lacking.
const BrokenCase BrokenCases[] = {
    { "attempts below 1", [](auto& f) { f["settings/LevelSettings.json"]["attempts"] = 0; },
        "settings/LevelSettings.json", "/attempts", "expected a value from 1 to 100, got 0" },
    { "negative coins", [](auto& f) { f["settings/LevelSettings.json"]["suitCoins"] = -5; },
        "settings/LevelSettings.json", "/suitCoins", "expected a value from 0 to 1000000, got -5" },
    { "range out of order", [](auto& f) { f["settings/LevelSettings.json"]["winLevelMinCountCards"] = 6; },
        "settings/LevelSettings.json", "/winLevelMinCountCards", "lies above winLevelMaxCountCards" },
    { "unknown key", [](auto& f) { f["settings/LevelSettings.json"]["attempt"] = 3; }, "settings/LevelSettings.json",
        "/attempt", "unknown key" },
    { "grid under 2 x 2", [](auto& f) { Field(f)["columns"] = 1; }, "settings/GameLevelFieldSettings.json", "/columns",
        "expected a value from 2 to 99, got 1" },
    { "generated count without layouts",
        [](auto& f) { f["settings/LevelSettings.json"]["randomLevelMaxCountCards"] = 6; },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards",
        "no layout for 6 cards, which generated Random" },
    { "layout count differs from its entry",
        [](auto& f) {
            FirstVariant(f)["StacksPoints"][2]["Points"].push_back(Json { { "x", 6 }, { "y", 4 } });
        },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards/0/VariantsField/0/StacksPoints",
        "holds 6 cards" },
    { "cell used twice",
        [](auto& f) {
            // (0,6) is the first cell of the stack with index 1. Moving a card there, not adding
            // one, keeps the count at 5.
            FirstVariant(f)["StacksPoints"][2]["Points"][0] = Json { { "x", 0 }, { "y", 6 } };
        },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards/0/VariantsField/0/StacksPoints/2/Points/0",
        "is also a cell of stack 1" },
    { "stacks that overlap",
        [](auto& f) {
            // (2,6) is a free cell, but it lies next to (1,6) in another stack. Inside one stack
            // such neighbours are fine, between stacks they are a problem.
            FirstVariant(f)["StacksPoints"][2]["Points"][0] = Json { { "x", 2 }, { "y", 6 } };
        },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards/0/VariantsField/0/StacksPoints/2/Points/0",
        "overlaps (1,6) of stack 1" },
    { "turned off a grid that is not square",
        [](auto& f) {
            // A turn takes the corner (0,0) to (0,7), and with 7 columns the second coordinate
            // ends at 6. On a square grid a turned cell would stay inside, hence the uneven sides.
            Field(f)["rows"] = 8;
            FirstVariant(f)["RotateFieldType"] = 0;
        },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards/0/VariantsField/0/StacksPoints/0/Points/0",
        "(0,7) lies off the 8 x 7 grid when turned once" },
    { "card apart from the rest of its stack",
        [](auto& f) {
            // (0,2) is two columns away from (0,0), the one earlier card of this stack, so the two
            // don't touch.
            FirstVariant(f)["StacksPoints"][0]["Points"][1] = Json { { "x", 0 }, { "y", 2 } };
        },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards/0/VariantsField/0/StacksPoints/0/Points/1",
        "touches no earlier card of its stack" },
    { "script that is no whole number of windows",
        [](auto& f) {
            // 5 + 1 = 6 moves leave one over after a window of 5. The next cases keep whole
            // windows and change the losses: RWLRWLLWLW splits into RWLRW with 1 loss and LLWLW
            // with 3, which reaches the 3 attempts.
            MovesOf(f, "variantsMovesOnRandomLevel")["Moves"].push_back(Json { { "Type", 0 } });
        },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnRandomLevel/0/Moves",
        "6 moves are no whole number of windows of 5" },
    { "Win window with as many losses as attempts",
        [](auto& f) { MovesOf(f, "variantsMovesOnWinLevel")["Moves"] = Moves("RWLRWLLWLW"); },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnWinLevel/0/Moves",
        "window 2 (moves 6 to 10) holds 3 LoseCard moves" },
    { "WinAfterLoseRandom window with too many losses",
        [](auto& f) { MovesOf(f, "variantsMovesOnWinLevelAfterLoseRandomLevel")["Moves"] = Moves("LLLWW"); },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnWinLevelAfterLoseRandomLevel/0/Moves",
        "window 1 (moves 1 to 5) holds 3" },
    { "Lose window with fewer losses than attempts",
        [](auto& f) { MovesOf(f, "variantsMovesOnLoseLevel")["Moves"] = Moves("LRLRR"); },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnLoseLevel/0/Moves", "needs at least the 3 attempts" },
    { "active-card range past Ace",
        [](auto& f) { MovesOf(f, "variantsMovesOnWinLevel")["MaxActiveCard"]["Dignity"] = 13; },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnWinLevel/0/MaxActiveCard/Dignity", "from Two to Ace" },
    { "active-card range upside down",
        [](auto& f) { MovesOf(f, "variantsMovesOnLoseLevel")["MinActiveCard"]["Dignity"] = 12; },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnLoseLevel/0/MaxActiveCard",
        "lies below MinActiveCard" },
    { "count without a script",
        [](auto& f) {
            // The script grows to 6 moves together with CountCard, so it still fills one window
            // and the gap left behind for 5 cards is the rule broken.
            MovesOf(f, "variantsMovesOnWinLevel")["CountCard"] = 6;
            f["settings/GameLevelMovesSettings.json"]["variantsMovesOnWinLevel"][0]["Moves"] = Moves("RWLRWW");
        },
        "settings/GameLevelMovesSettings.json", "/variantsMovesOnWinLevel", "no Win script for 5 cards" },
    { "block without levels",
        [](auto& f) {
            f["settings/BlocksLevelsContainer.json"]["blocksLevels"].push_back(
                Json { { "NameBlock", "B" }, { "CountLevels", 0 } });
        },
        "settings/BlocksLevelsContainer.json", "/blocksLevels/1/CountLevels", "the game skips the block" },
    { "missing block",
        [](auto& f) {
            // No levels/Gone.json is written, and the problem is charged to the entry that names
            // the block, not to the absent file.
            f["settings/BlocksLevelsContainer.json"]["blocksLevels"].push_back(
                Json { { "NameBlock", "Gone" }, { "CountLevels", 3 } });
        },
        "settings/BlocksLevelsContainer.json", "/blocksLevels/1/NameBlock", "levels/Gone.json: file not found" },
    { "block name that is a path",
        [](auto& f) { f["settings/BlocksLevelsContainer.json"]["blocksLevels"][0]["NameBlock"] = "../settings/A"; },
        "settings/BlocksLevelsContainer.json", "/blocksLevels/0/NameBlock", "is no block name" },
    { "levels past the end of a block",
        [](auto& f) { f["settings/BlocksLevelsContainer.json"]["blocksLevels"][0]["CountLevels"] = 3; },
        "levels/A.json", "/levels",
        "lists 2 levels; settings/BlocksLevelsContainer.json /blocksLevels/0/CountLevels gives the block 3" },
    { "level that is no object", [](auto& f) { f["levels/A.json"]["levels"][1] = 7; }, "levels/A.json", "/levels/1",
        "slot left empty" },
    { "own layout with another count",
        [](auto& f) {
            Level(f, 0)["CountCards"] = 6;
            Level(f, 0)["Moves"] = Moves("WWWWWW");
        },
        "levels/A.json", "/levels/0/PlacesCardsPoint", "holds 5 cards, CountCards says 6" },
    { "own layout off the grid",
        [](auto& f) {
            Level(f, 0)["PlacesCardsPoint"][4]["Points"][0] = Json { { "x", 7 }, { "y", 4 } };
        },
        "levels/A.json", "/levels/0/PlacesCardsPoint/4/Points/0", "(7,4) lies off the 7 x 7 grid" },
    { "hand-made script shorter than the level", [](auto& f) { Level(f, 0)["Moves"] = Moves("WWW"); }, "levels/A.json",
        "/levels/0/Moves", "3 moves are no whole number of windows of 5" },
    { "hand-made level that can never be won", [](auto& f) { Level(f, 0)["Moves"] = Moves("WWWWWLLLWW"); },
        "levels/A.json", "/levels/0/Moves", "the level can never be won" },
    { "catalogue Lose level", [](auto& f) { Level(f, 1)["ResultType"] = 2; }, "levels/A.json", "/levels/1/ResultType",
        "the level can never be won" },
    { "catalogue count without layouts", [](auto& f) { Level(f, 1)["CountCards"] = 7; },
        "settings/GameLevelFieldSettings.json", "/variantsFieldByCountCards",
        "no layout for 7 cards, which level 2 (levels/A.json /levels/1)" },
    { "malformed block", [](auto& f) { f.erase("levels/A.json"); }, "levels/A.json", "/", "not valid JSON" },
};

TEST(LevelContentCheck, NamesFileAndFieldOfEachBrokenRule)
{
    for (const auto& c : BrokenCases) {
        SCOPED_TRACE(c.rule);
        auto files = SoundContent();
        c.breakIt(files);
        std::map<std::string, std::string> raw;
        // A case that erases the block gets a truncated document in its place. Without it the file
        // would be missing, which is a different rule with a different place in the report.
        if (!files.contains("levels/A.json"))
            raw["levels/A.json"] = "{\"levels\": [";
        auto problems = Check(files, raw);
        bool found = std::any_of(problems.begin(), problems.end(), [&](const Engine::ContentProblem& p) {
            return p.file == c.file && p.Where() == c.path && p.reason.find(c.reason) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected " << c.file << ": " << c.path << ": ..." << c.reason << "...\ngot\n"
                           << Describe(problems);
    }
}

}
