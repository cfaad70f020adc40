/*
 * Checks the level catalogue in two layers: a container that maps a running level index to a block
 * and a place in it, and a database that reads block files on demand and hands out their levels.
 * The database turns an index into a block through the container, loads that block when it is
 * first needed and keeps it. Whatever cannot be read is replaced by a generated level and a
 * warning. The database tests write their files into a temporary asset folder.
 */
#include "levels/LevelSettings.h"
#include "levels/LevelsDB.h"
#include "tests/core/helpers/BoundCases.h"
#include "tests/services/helpers/TempAssets.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using namespace MyGame::Level;
using namespace MyGame::Level::DB;

// Init builds the sorted list that the lookups use, so it has to run before a container is asked
// for anything.
BlocksLevelsContainer Blocks(std::initializer_list<BlockLevels> blocks)
{
    BlocksLevelsContainer container { std::vector<BlockLevels>(blocks) };
    container.Init();
    return container;
}

TEST(BlocksLevelsContainer, MapsLevelIndicesToTheirBlocks)
{
    auto container = Blocks({ { "A", 10 }, { "B", 20 }, { "C", 15 } });
    struct Case {
        int index;
        std::optional<std::string> block;
        int inBlock;
    };
    // Block ends add up to 10, 30 and 45. Index 15 lies past 10 and before 30, so it is in B at 15
    // - 10 = 5. Index 45 equals the total and is one past the last level.
    const Case cases[] = {
        { 0, "A", 0 },
        { 5, "A", 5 },
        { 9, "A", 9 },
        { 10, "B", 0 },
        { 15, "B", 5 },
        { 29, "B", 19 },
        { 30, "C", 0 },
        { 35, "C", 5 },
        { 44, "C", 14 },
        { 45, std::nullopt, 0 },
        { -1, std::nullopt, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(container.GetBlockName(c.index), c.block);
        // Without a block there is no place in it to ask for.
        if (c.block) {
            EXPECT_EQ(container.GetLevelIndexInBlock(c.index), c.inBlock);
        }
    }
    EXPECT_EQ(container.GetLevelsCount(), 45);
    // Each entry pairs a block's name with the index just after its last level.
    EXPECT_EQ(
        container.sortedBlocks, (std::vector<std::pair<int, std::string>> { { 10, "A" }, { 30, "B" }, { 45, "C" } }));

    auto single = Blocks({ { "Only", 30 } });
    EXPECT_EQ(single.GetLevelsCount(), 30);
    EXPECT_EQ(single.GetBlockName(29), "Only");
    EXPECT_EQ(single.GetLevelIndexInBlock(29), 29);
    EXPECT_EQ(single.GetBlockName(30), std::nullopt);
    EXPECT_EQ(Blocks({}).GetLevelsCount(), 0);
}

TEST(BlocksLevelsContainer, SkipsBlocksThatHoldNoLevel)
{
    Engine::LogCapture log;
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    auto container = BlocksLevelsContainer::FromJson(Engine::Json::parse(R"({"blocksLevels": [
        {"NameBlock": "A", "CountLevels": 10}, {"NameBlock": "Empty", "CountLevels": 0},
        {"NameBlock": "Minus", "CountLevels": -3}, {"NameBlock": "B", "CountLevels": 5}]})"),
        "settings/BlocksLevelsContainer.json", problems);
    container.Init();

    // Skipped blocks leave no gap: B follows A directly and ends at 10 + 5 = 15.
    EXPECT_EQ(container.sortedBlocks, (std::vector<std::pair<int, std::string>> { { 10, "A" }, { 15, "B" } }));
    EXPECT_EQ(container.GetBlockName(10), "B");
    EXPECT_EQ(container.GetLevelIndexInBlock(10), 0);
    // The negative count is refused by the reading and its block skipped by Init.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3);
    // Of the three warnings, one skips the block of 0 levels, which the reading accepts; the other
    // two are the refusal of -3 and the skip that follows it. Entries in the paths count from 0.
    EXPECT_TRUE(log.Contains("settings/BlocksLevelsContainer.json: /blocksLevels/1/CountLevels:"));
    EXPECT_TRUE(log.Contains(
        "settings/BlocksLevelsContainer.json: /blocksLevels/2/CountLevels: expected a value from 0 to 100000, got -3"));
}

// A catalogue of two small blocks in a throw-away asset folder.
class LevelsDBTest : public ::testing::Test {
protected:
    // First, so what follows is made in its world.
    Engine::Headless host;
    void SetUp() override
    {
        // With the same lowest and highest count, a generated level has exactly 6 cards, which the
        // tests can check.
        assets.Write(
            "settings/LevelSettings.json", R"({"randomLevelMinCountCards": 6, "randomLevelMaxCountCards": 6})");
        // Each level has its own card count, so the count tells which one was handed out: indices
        // 0 to 4 give 5, 6, 7, 8 and 9.
        WriteBlock("First", { 5, 6 });
        WriteBlock("Second", { 7, 8, 9 });
    }

    void WriteBlock(const std::string& name, std::initializer_list<int> counts) const
    {
        auto levels = Engine::Json::array();
        for (int count : counts) {
            LevelData level;
            // Sets stored levels apart from generated ones, whose result type is Random.
            level.ResultType = LevelResultType::Win;
            level.CountCards = count;
            levels.push_back(level.ToJson());
        }
        assets.Write(BlockLevelsContainer::FileOf(name), Engine::Json { { "levels", levels } }.dump());
    }

    TestHelpers::TempAssets assets;
};

TEST_F(LevelsDBTest, LoadsEachBlockOnceAndHandsOutItsOwnLevels)
{
    // The second argument is the level to start from; its block is loaded at once, the other one
    // not yet.
    LevelsDB db(Blocks({ { "First", 2 }, { "Second", 3 } }), 1);
    EXPECT_EQ(db.GetLoadedBlocksCount(), 1);
    EXPECT_EQ(db.GetLevelsCount(), 5);

    LevelData& second = db.GetGameLevel(1);
    EXPECT_EQ(second.CountCards, 6);
    // The change is made through the returned reference and must still be there on the next
    // request, which shows that the database hands out its own level and not a copy.
    second.ActiveCardPoint = { 3, 3 };
    // With the file gone, First can only come from memory from here on.
    assets.Remove(BlockLevelsContainer::FileOf("First"));
    EXPECT_EQ(&db.GetGameLevel(1), &second);
    EXPECT_EQ(db.GetGameLevel(1).ActiveCardPoint, (GameLevel::Field::Point { 3, 3 }));
    EXPECT_EQ(db.GetGameLevel(0).CountCards, 5);
    EXPECT_EQ(db.GetLoadedBlocksCount(), 1);

    // First takes indices 0 and 1, so 4 is entry 4 - 2 = 2 of Second, the level with 9 cards. The
    // first request loads Second, and the next one finds it loaded.
    EXPECT_EQ(db.GetGameLevel(4).CountCards, 9);
    EXPECT_EQ(db.GetGameLevel(2).CountCards, 7);
    EXPECT_EQ(db.GetLoadedBlocksCount(), 2);
    EXPECT_TRUE(db.IsLevelExist(4));
    EXPECT_FALSE(db.IsLevelExist(5));
    EXPECT_FALSE(db.IsLevelExist(-1));
}

TEST_F(LevelsDBTest, StartingPastTheCatalogueLoadsNoBlock)
{
    // The only block covers indices 0 and 1, so 2 belongs to none.
    LevelsDB db(Blocks({ { "First", 2 } }), 2);
    EXPECT_EQ(db.GetLoadedBlocksCount(), 0);
}

TEST_F(LevelsDBTest, BadBlocksAndLevelsBecomeGeneratedLevels)
{
    assets.Write(BlockLevelsContainer::FileOf("Broken"), "{ not json");
    assets.Write(BlockLevelsContainer::FileOf("Holes"), R"({"levels": [{"CountCards": 5}, 7]})");
    // First claims 3 levels but its file lists 2, and Gone has no file. The indices are 0 to 2 for
    // First, 3 for Gone, 4 for Broken and 5 to 6 for Holes, which leaves 7 past the end.
    LevelsDB db(Blocks({ { "First", 3 }, { "Gone", 1 }, { "Broken", 1 }, { "Holes", 2 } }), 0);
    struct Case {
        int index;
        const char* reason;
    };
    const Case cases[] = {
        { 2, "block \"First\" has no level at entry 2 (it lists 2)" },
        { 3, "block \"Gone\" could not be read" },
        { 4, "block \"Broken\" could not be read" },
        { 6, "block \"Holes\" has no level at entry 1" },
        { 7, "the catalogue holds levels 0 to 6" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Engine::LogCapture log;
        LevelData& level = db.GetGameLevel(c.index);
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("a generated level is played instead"));
        EXPECT_EQ(level.LevelType, LevelType::All);
        EXPECT_EQ(level.ResultType, LevelResultType::Random);
        EXPECT_EQ(level.CountCards, 6);
        EXPECT_TRUE(level.PlacesCardsPoint.empty());
        EXPECT_TRUE(level.ActiveCard.IsEmpty());

        // The generated level is kept: asking again gives the same object and no second warning.
        log.Clear();
        EXPECT_EQ(&db.GetGameLevel(c.index), &level);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    }
    // The entry that is no level spoils only itself; its neighbour in Holes is read as stored.
    EXPECT_EQ(db.GetGameLevel(5).CountCards, 5);
}

}

namespace {

TEST(BlocksLevelsContainer, BlockSizesOutsideTheirRangeAreRefused)
{
    const std::string file = "settings/BlocksLevelsContainer.json";
    auto base = Engine::Json::parse(R"({"blocksLevels": [{"NameBlock": "A", "CountLevels": 1}]})");
    // Each row sets one value at a path. A null range means the value is taken; otherwise the text
    // is the range the refusal names. Both ends are tried, with the first value past the upper
    // one.
    TestHelpers::CheckBounds(
        base, file,
        {
            { "/blocksLevels/0/CountLevels", "0", nullptr },
            { "/blocksLevels/0/CountLevels", "100000", nullptr },
            { "/blocksLevels/0/CountLevels", "100001", "0 to 100000" },
            { "/blocksLevels/0/CountLevels", "2000000000", "0 to 100000" },
        },
        [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            return BlocksLevelsContainer::FromJson(json, file, problems);
        },
        [](const BlocksLevelsContainer& container) { return container.ToJson(); });
}

// Two blocks of two billion levels overflowed the running total; the catalogue as a
// whole stops at its cap, skipping the blocks past it.
TEST(BlocksLevelsContainer, TheCatalogueTotalStaysWithinItsCap)
{
    Engine::LogCapture log;
    // Ten blocks of 100000 fill the cap of 1000000 exactly, so the eleventh, entry 10, is the
    // first to be skipped.
    std::vector<BlockLevels> huge(11, BlockLevels { "Big", MaxCountLevels });
    BlocksLevelsContainer capped(huge);
    capped.Init();
    EXPECT_EQ(capped.GetLevelsCount(), MaxCatalogueLevels);
    EXPECT_EQ(capped.sortedBlocks.size(), 10u);
    EXPECT_TRUE(log.Contains("/blocksLevels/10/CountLevels: block \"Big\" would take the catalogue past 1000000"));

    // Built directly, these blocks do not pass the range check of the reading, so Init has to turn
    // them down itself. Each alone is past the cap, and together they would exceed a 32-bit int.
    BlocksLevelsContainer overflowing({ BlockLevels { "A", 2000000000 }, BlockLevels { "B", 2000000000 } });
    overflowing.Init();
    EXPECT_EQ(overflowing.GetLevelsCount(), 0);
}

}
