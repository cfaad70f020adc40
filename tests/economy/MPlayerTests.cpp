/*
 * Tests the player model: start coins, coin changes, the two level counters, the rate-us prompt
 * and the debug steps. Coins are kept by the item model and not in the player's record, so the two
 * can be lost or changed apart from each other. Wins are raised on the fake level's completion
 * event, and stored records are tried by writing them and calling Restart.
 */
#include "economy/MPlayer.h"

#include "economy/IItems.h"
#include "engine/Log.h"
#include "tests/economy/helpers/EconomyHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

using MyGame::Core::Game;
using MyGame::Economy::IPlayer;
using MyGame::Economy::IPlayerDebug;

struct PlayerModel : ::testing::Test, TestHelpers::EconomyHost {
    PlayerModel()
    {
        settings.Write("PlayerSettings", R"({"startCoins": 120, "showRateUsLevel": 5, "repeatRateUsEachLevel": 3})");
    }
    IPlayer& Player() { return *Game::Player(); }
    IPlayerDebug& Debug() { return *dynamic_cast<IPlayerDebug*>(Game::Player()); }
    // Each pair is the new balance followed by the change that led to it.
    std::vector<std::pair<int, int>> changes;
    Engine::Subscription Follow()
    {
        // The callback writes into this fixture, so the test holds the subscription as a local,
        // which ends before the fixture does.
        return Player().OnChangeCountCoins.Add([this](int coins, int delta) { changes.push_back({ coins, delta }); });
    }
};

TEST_F(PlayerModel, ANewPlayerStartsWithTheStartCoinsAndAMissingRecordCreditsThemAgain)
{
    Start();
    EXPECT_EQ(Player().Coins(), 120);
    EXPECT_EQ(Player().Level(), 0);
    EXPECT_EQ(Player().LevelDB(), 0);

    // Nothing has been stored on purpose yet, and the restart loads only what the store holds.
    MyGame::Core::GameCore::Instance()->Save(true);
    Restart();
    EXPECT_EQ(Player().Coins(), 120) << "a stored player is no new player";

    // The 120 coins survive with the items, and the missing record counts as a new player, so 120
    // more are added.
    store.Delete("player");
    Restart();
    EXPECT_EQ(Player().Coins(), 240) << "the items were kept, the player was not";

    MyGame::Core::GameCore::Instance()->Save(true);
    // The record no longer parses but still exists, so no start coins are credited; otherwise the
    // balance would be 360.
    store.Set("player", "{damaged");
    Engine::LogCapture quiet;
    Restart();
    EXPECT_EQ(Player().Coins(), 240) << "a damaged record is not a first run";
}

TEST_F(PlayerModel, CoinChangesAtTheBounds)
{
    struct Case {
        const char* name;
        int balance;
        int delta;
        bool changed;
        int after;
    };
    constexpr int Max = std::numeric_limits<int>::max();
    const Case cases[] = {
        { "spend more than held", 3, -5, false, 3 },
        { "spend all", 5, -5, true, 0 },
        { "nothing", 7, 0, true, 7 },
        { "up to the largest count", Max - 10, 10, true, Max },
        { "past the largest count", Max - 10, 11, false, Max - 10 },
        { "the largest earning on the largest count", Max, Max, false, Max },
        { "the largest spending", Max, std::numeric_limits<int>::min(), false, Max },
    };
    Start();
    auto follow = Follow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the balance through the items, by the difference: the first row goes from 120 to 3
        // with -117. The list is cleared afterwards so that only the change under test is
        // recorded.
        ASSERT_TRUE(Game::Items()->ChangeItemCount(MyGame::Economy::MPlayer::COINS, c.balance - Player().Coins()));
        changes.clear();
        EXPECT_EQ(Player().ChangeCountCoins(c.delta), c.changed);
        EXPECT_EQ(Player().Coins(), c.after);
        if (c.changed) {
            // Exactly one notice is raised, and a change of 0 raises one too: { 7, 0 }.
            EXPECT_EQ(changes, (std::vector<std::pair<int, int>> { { c.after, c.delta } }));
        } else {
            EXPECT_TRUE(changes.empty()) << "a refused change raises nothing";
        }
    }
}

TEST_F(PlayerModel, WinsAdvanceLevelAndCatalogueWinsLevelDB)
{
    Start();
    // The flag tells a generated level from a catalogue one. All three wins raise Level, but only
    // the two with false raise LevelDB.
    Win(false);
    Win(false);
    Win(true);
    EXPECT_EQ(Player().Level(), 3);
    EXPECT_EQ(Player().LevelDB(), 2);

    // Each negative counter is set to 0 with a warning of its own, hence two.
    store.Set("player", R"({"Level":-4,"LevelDB":-1,"ShowRateUs":false})");
    Engine::LogCapture log;
    Restart();
    EXPECT_EQ(Player().Level(), 0);
    EXPECT_EQ(Player().LevelDB(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "cannot be negative"), 2);
}

TEST_F(PlayerModel, RateUsIsDueAtItsLevelAndEachPeriodAfter)
{
    struct Case {
        const char* settings;
        std::vector<int> due;
    };
    // With a first level of 5 and a period of 3 the prompt is due at 5, 8 and 11. A period of 0
    // means once only, and a first level of 0 makes it due before any win.
    const Case cases[] = {
        { R"({"showRateUsLevel": 5, "repeatRateUsEachLevel": 3})", { 5, 8, 11 } },
        { R"({"showRateUsLevel": 5, "repeatRateUsEachLevel": 0})", { 5 } },
        { R"({"showRateUsLevel": 0, "repeatRateUsEachLevel": 4})", { 0, 4, 8, 12 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        settings.Write("PlayerSettings", c.settings);
        // Without its record the player is back at level 0, so each row counts from the start.
        store.Delete("player");
        Restart();
        std::vector<int> due;
        for (int level = 0; level <= 12; ++level) {
            if (Player().IsShowRateUs())
                due.push_back(level);
            Win(true);
        }
        // Never before its level, even where the distance is a multiple of the period.
        EXPECT_EQ(due, c.due);
    }
    // Level 5 would be due under these settings, so only the stored flag can hold the prompt back.
    store.Set("player", R"({"Level":5,"LevelDB":0,"ShowRateUs":true})");
    settings.Write("PlayerSettings", R"({"showRateUsLevel": 5, "repeatRateUsEachLevel": 3})");
    Restart();
    EXPECT_FALSE(Player().IsShowRateUs()) << "a stored ShowRateUs is honoured";
}

TEST_F(PlayerModel, DebugStepsAndTakesStayInRange)
{
    Start();
    EXPECT_TRUE(Debug().StepLevel(2));
    EXPECT_EQ(Player().Level(), 2);
    EXPECT_EQ(Player().LevelDB(), 2);
    // From level 2 a step of -3 would end at -1, so it is refused whole and not cut to 0.
    EXPECT_FALSE(Debug().StepLevel(-3));
    EXPECT_EQ(Player().Level(), 2);
    // A generated win parts the counters: Level is 3, LevelDB stays 2. The step of -3 is now
    // allowed because Level reaches 0, and LevelDB stops at 0 instead of -1.
    Win(true);
    EXPECT_TRUE(Debug().StepLevel(-3));
    EXPECT_EQ(Player().Level(), 0);
    EXPECT_EQ(Player().LevelDB(), 0);

    // The return value is what was really taken: of the 120 start coins 100 go first, and a
    // request for 1000 then gets the last 20.
    EXPECT_EQ(Debug().TakeCoins(100), 100);
    EXPECT_EQ(Debug().TakeCoins(1000), 20);
    EXPECT_EQ(Player().Coins(), 0);
}

}
