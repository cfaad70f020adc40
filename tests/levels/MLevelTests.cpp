/*
 * Drives the level model through its public calls, with a headless world, an in-memory store and
 * player counters set by hand. Each test sets the counters, and the stored text if it needs any,
 * before Open() makes a model that loads them. A test then asks for the current level, saves it
 * once laid out, and wins or loses it. A win fires OnLevelCompleted, and the fixture's handler
 * moves the counters, which decides whether the next level comes from the catalogue or is
 * generated. Opening again stands for a restart and shows what reached the store.
 */
#include "levels/MLevel.h"

#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "levels/ILevelProgress.h"
#include "levels/LevelSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace MyGame::Level;
using GameLevel::Field::Point;
using GameLevel::Field::StackPoints;
using MyGame::Core::GameCore;
using MyGame::Core::SaveDB;
using Type = LevelResultType;

// Catalogue levels have the indices 0 to 2. A LevelDB() of 3 is past the end, and from there on
// levels are generated.
constexpr int CatalogueSize = 3;

// The player's counters, advanced on a win the way the player model does it.
struct Progress final : ILevelProgress {
    // Moves with every win, while levelDB moves only when a catalogue level is won, so levelDB
    // stays at 3 once levels are generated.
    int level = 0;
    int levelDB = 0;
    int Level() const override { return level; }
    int LevelDB() const override { return levelDB; }
};

struct Scenes final : MyGame::Core::ISceneLoaderManager {
    std::vector<std::string> loaded;
    // A member because PreviousSceneName returns a reference, which must stay valid after the
    // call.
    std::string none;
    const std::string& PreviousSceneName() const override { return none; }
    bool IsLoading() const override { return false; }
    bool LoadScene(const std::string& name) override
    {
        // Only notes the name and reports success, so a test can compare the requested scenes in
        // order without any scene being loaded.
        loaded.push_back(name);
        return true;
    }
};

// A level laid out on the table: three stacks of the given cards in all.
LevelSaveData Laid(Type type, int cards)
{
    LevelSaveData entry;
    entry.ResultType = type;
    entry.CountCards = cards;
    entry.ActiveCardPoint = { 1, 2 };
    for (int i = 0; i < cards; ++i) {
        // A stack opens at every third card: 7 cards give stacks of 3, 3 and 1, the last card at {
        // 2, 0 }. The first pass always opens one, so back() never meets an empty list, and zero
        // cards leave no stack at all.
        if (i % 3 == 0)
            entry.PlacesCardsPoint.emplace_back();
        entry.PlacesCardsPoint.back().Points.push_back({ i / 3, i % 3 });
    }
    entry.ActiveCard
        = MyGame::Level::Card::Card(MyGame::Level::Card::Suit::Hearts, MyGame::Level::Card::Dignity::Queen);
    return entry;
}

std::vector<Type> Types(const std::vector<LevelSaveData>& queue)
{
    std::vector<Type> types;
    for (const auto& entry : queue)
        types.push_back(entry.ResultType);
    return types;
}

struct LevelModel : ::testing::Test {
    // First, so what follows is made in its world; the world's end takes the scene manager
    // and the progress source with it.
    Engine::Headless host;
    LevelModel()
    {
        // The source is a callback that returns the address of the fixture's counters, so a value
        // a test changes later is seen without setting the source again.
        SetLevelProgressSource([this] { return &progress; });
        MyGame::Core::ISceneLoaderManager::SetInstance(host.world, &scenes);
    }
    // Runs before the members are destroyed, so the model is cleared while its world, store and
    // core still exist.
    ~LevelModel() override { Close(); }

    // Makes, loads and starts the model on a catalogue of three levels.
    MLevel& Open()
    {
        // Lets a test call Open() repeatedly as a restart. References taken from the former model,
        // including its levels and queue, are dead after this.
        Close();
        DB::BlocksLevelsContainer catalogue { { { "LevelsBlock1", CatalogueSize } } };
        model = std::make_unique<MLevel>(catalogue);
        model->Init();
        model->Start();
        // Runs inside WinLevel(), so the counters have already moved when that call returns. The
        // level it receives is the one just won: winning at 5 records { 5, true } and leaves
        // progress.level at 6.
        won = model->OnLevelCompleted.Add([this](int level, bool generated) {
            completed.push_back({ level, generated });
            if (!generated)
                ++progress.levelDB;
            ++progress.level;
        });
        return *model;
    }
    void Close()
    {
        // With no model there is nothing to clear, which is the case on the first Open().
        if (!model)
            return;
        model->PrepareClear();
        model->Clear();
        model.reset();
    }
    // Call before Open(), since the text is read when the model loads.
    void Store(const std::string& text) { store.Set("level", text); }
    void Generated(int level = 5)
    {
        // Puts the player past the catalogue, so the next Open() works with generated levels.
        progress.level = level;
        progress.levelDB = CatalogueSize;
    }

    // The save system owns the store, and the fixture keeps a reference to it. The cast back to
    // the concrete type is valid because the object is made in this same expression, and it gives
    // tests DropUnflushed(), which plays the part of a killed process.
    Engine::MemoryStore& store
        = static_cast<Engine::MemoryStore&>(SaveDB::SetStore(std::make_unique<Engine::MemoryStore>()));
    GameCore& core = host.world.CreateObject("[MainCore]").AddComponent<GameCore>();
    Progress progress;
    Scenes scenes;
    std::unique_ptr<MLevel> model;
    Engine::Subscription won;
    std::vector<std::pair<int, bool>> completed;
};

TEST_F(LevelModel, TheCycleOfOutcomeClassesAfterWinsAndLosses)
{
    // One step of the cycle: the class of the level played, whether it was won, and the classes
    // that must then be queued, front first.
    struct Case {
        const char* name;
        Type first;
        bool won;
        std::vector<Type> queue;
    };
    const Case cases[] = {
        { "random won", Type::Random, true, { Type::Lose } },
        { "random lost", Type::Random, false, { Type::WinAfterLoseRandom, Type::Win } },
        { "lose won", Type::Lose, true, {} },
        { "lose lost", Type::Lose, false, { Type::Win, Type::Win } },
        { "win won", Type::Win, true, {} },
        { "win lost", Type::Win, false, { Type::Win, Type::Win } },
        { "replay won", Type::WinAfterLoseRandom, true, {} },
        { "replay lost", Type::WinAfterLoseRandom, false, { Type::WinAfterLoseRandom, Type::Win } },
    };
    // Card counts are picked within a range for each class, so the checks below compare against
    // bounds and not exact numbers.
    const auto [winLow, winHigh] = LevelSettings::Instance().GetCountCardsRange(Type::Win);
    const auto [loseLow, loseHigh] = LevelSettings::Instance().GetCountCardsRange(Type::Lose);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generated();
        // Starting at one loss tells the two results apart: a further loss must give 2, and a win
        // must give 0.
        Store(R"({"RandomGenerateLevels":[],"CountLoseLevel":1})");
        MLevel& level = Open();
        DB::LevelData& played = level.GetGameLevel();
        // The level handed out is edited in place to force the class under test. Its layout and
        // count are filled in together, 7 points for 7 cards, before SaveLevelData queues it.
        played.ResultType = c.first;
        const LevelSaveData laid = Laid(c.first, 7);
        played.PlacesCardsPoint = laid.PlacesCardsPoint;
        played.ActiveCardPoint = laid.ActiveCardPoint;
        played.ActiveCard = laid.ActiveCard;
        played.CountCards = laid.CountCards;
        level.SaveLevelData(played);

        c.won ? level.WinLevel() : level.LoseLevel();

        const auto& queue = level.RandomGenerateLevels();
        EXPECT_EQ(Types(queue), c.queue);
        EXPECT_EQ(level.CountLoseLevel(), c.won ? 0 : 2);
        if (!c.won) {
            // The same level again, then a fresh one to be won.
            LevelSaveData replay = laid;
            // Only the class may differ from what was played. For "random lost" the first entry is
            // the same 7 cards and the same queen, now as WinAfterLoseRandom.
            replay.ResultType = c.queue[0];
            EXPECT_EQ(queue[0], replay);
            // The second entry has a class and a count but no cards yet, as it has not been built.
            EXPECT_TRUE(queue[1].PlacesCardsPoint.empty());
            EXPECT_TRUE(queue[1].ActiveCard.IsEmpty());
            EXPECT_GE(queue[1].CountCards, winLow);
            EXPECT_LE(queue[1].CountCards, winHigh);
        } else if (c.first == Type::Random) {
            // A Random level is the only one whose win queues something, so only here is there a
            // first entry to look at.
            EXPECT_GE(queue[0].CountCards, loseLow);
            EXPECT_LE(queue[0].CountCards, loseHigh);
        }
    }
}

TEST_F(LevelModel, AFreshGeneratedLevelIsQueuedAsBuiltAndItsReplayWonLeavesTheWinLevel)
{
    Generated();
    MLevel& level = Open();
    DB::LevelData& fresh = level.GetGameLevel();
    EXPECT_EQ(fresh.ResultType, Type::Random);
    EXPECT_TRUE(level.RandomGenerateLevels().empty()) << "queued only once built";

    // Uses the count the model chose, so the points laid out agree with the level's CountCards.
    const LevelSaveData laid = Laid(Type::Random, fresh.CountCards);
    fresh.PlacesCardsPoint = laid.PlacesCardsPoint;
    fresh.ActiveCard = laid.ActiveCard;
    level.SaveLevelData(fresh);
    ASSERT_EQ(level.RandomGenerateLevels().size(), 1u);
    EXPECT_EQ(level.RandomGenerateLevels()[0].PlacesCardsPoint, laid.PlacesCardsPoint);

    level.LoseLevel();
    EXPECT_EQ(level.CountLoseLevel(), 1);
    // Asked for again because the loss put a replay at the front of the queue, and that entry is
    // what the model now hands out.
    DB::LevelData& replay = level.GetGameLevel();
    EXPECT_EQ(replay.ResultType, Type::WinAfterLoseRandom);
    EXPECT_EQ(replay.PlacesCardsPoint, laid.PlacesCardsPoint);
    EXPECT_EQ(replay.ActiveCard, laid.ActiveCard);

    level.WinLevel();
    EXPECT_EQ(level.CountLoseLevel(), 0);
    // The loss left WinAfterLoseRandom and Win in the queue. Winning the replay removes the first
    // and adds nothing.
    EXPECT_EQ(Types(level.RandomGenerateLevels()), std::vector<Type> { Type::Win });
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>> { { 5, true } }));
    EXPECT_EQ(progress.levelDB, CatalogueSize) << "a generated win leaves the catalogue index";
}

TEST_F(LevelModel, TheLastCatalogueLevelWonTurnsToAFreshGeneratedLevel)
{
    // Index 2 is the last of the three, so a single win takes levelDB to 3 and ends the catalogue.
    progress.level = CatalogueSize - 1;
    progress.levelDB = CatalogueSize - 1;
    MLevel& level = Open();
    EXPECT_FALSE(level.IsGenerateLevel());
    level.LoseLevel();
    level.LoseLevel();
    EXPECT_EQ(level.CountLoseLevel(), 2);
    // Losses inside the catalogue are counted, but no replay is queued for them.
    EXPECT_TRUE(level.RandomGenerateLevels().empty());

    level.WinLevel();
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>> { { CatalogueSize - 1, false } }));
    EXPECT_EQ(level.CountLoseLevel(), 0);
    // Already true here because the completion handler raised levelDB during WinLevel().
    EXPECT_TRUE(level.IsGenerateLevel());
    EXPECT_TRUE(level.RandomGenerateLevels().empty());
    EXPECT_EQ(level.GetGameLevel().ResultType, Type::Random);
}

TEST_F(LevelModel, ACatalogueLevelIsTheCataloguesOwnEntry)
{
    progress.levelDB = 1;
    MLevel& level = Open();
    DB::LevelData& first = level.GetGameLevel();
    first.ActiveCardPoint = { 4, 4 };
    // Compares addresses, not values: a second request must give the same object, so edits made
    // through the first reference are kept.
    EXPECT_EQ(&level.GetGameLevel(), &first);
    EXPECT_EQ(level.GetGameLevel().ActiveCardPoint, (Point { 4, 4 }));
    level.SaveLevelData(first);
    EXPECT_TRUE(level.RandomGenerateLevels().empty()) << "catalogue levels are not queued";
}

TEST_F(LevelModel, StartingInsideTheCatalogueForgetsGeneratedLevels)
{
    Store(
        R"({"RandomGenerateLevels":[{"ActiveCardPoint":{"x":0,"y":0},"PlacesCardsPoint":[],"ActiveCard":{"Dignity":13,"Suit":4},"CountCards":7,"ResultType":2}],"CountLoseLevel":0})");
    Generated();
    EXPECT_EQ(Open().RandomGenerateLevels().size(), 1u);
    // Only the index changes between the two opens: at 3 the stored entry is kept, at 2 the queue
    // must come up empty.
    progress.levelDB = CatalogueSize - 1;
    EXPECT_TRUE(Open().RandomGenerateLevels().empty());
}

TEST_F(LevelModel, LossesAndRebuiltLevelsAreWrittenAtOnceAndWinsWithTheNextSave)
{
    Generated();
    MLevel& level = Open();
    DB::LevelData& fresh = level.GetGameLevel();
    level.SaveLevelData(fresh);
    level.LoseLevel();
    // Throws away what was written but not flushed, so the reopened model finds just what the loss
    // itself made durable.
    store.DropUnflushed();
    EXPECT_EQ(Types(Open().RandomGenerateLevels()), (std::vector<Type> { Type::WinAfterLoseRandom, Type::Win }));

    // The replay's table settled anew: it replaces the first entry and is flushed.
    DB::LevelData& replay = model->GetGameLevel();
    // From here on calls go through the model member, since the reopen destroyed the object that
    // level refers to.
    replay.ActiveCardPoint = { 3, 1 };
    model->SaveLevelData(replay);
    store.DropUnflushed();
    EXPECT_EQ(Open().RandomGenerateLevels()[0].ActiveCardPoint, (Point { 3, 1 }));

    model->WinLevel();
    // The reopen also closes the model that holds the win, so finding two entries shows as well
    // that closing writes nothing.
    store.DropUnflushed();
    EXPECT_EQ(Open().RandomGenerateLevels().size(), 2u) << "a win waits for the next save";
    model->WinLevel();
    // The win is repeated on the reloaded queue and this time flushed by the core, so one of the
    // two entries is gone after the restart.
    core.Save(true);
    store.DropUnflushed();
    EXPECT_EQ(Open().RandomGenerateLevels().size(), 1u);
}

TEST_F(LevelModel, StoredEntriesTheGameCannotPlayAreMendedOnLoad)
{
    struct Case {
        const char* name;
        const char* entry;
        Type type;
        bool layoutKept;
    };
    const Case cases[] = {
        { "null layout and card",
            R"({"ActiveCardPoint":null,"PlacesCardsPoint":null,"ActiveCard":null,"CountCards":7,"ResultType":4})",
            Type::WinAfterLoseRandom, false },
        { "unknown class", R"({"PlacesCardsPoint":[],"CountCards":7,"ResultType":9})", Type::Random, false },
        { "premade", R"({"PlacesCardsPoint":[],"CountCards":7,"ResultType":3})", Type::Random, false },
        { "negative count", R"({"PlacesCardsPoint":[],"CountCards":-4,"ResultType":1})", Type::Win, false },
        { "huge count", R"({"PlacesCardsPoint":[],"CountCards":2000000000,"ResultType":2})", Type::Lose, false },
        { "layout of another count",
            R"({"PlacesCardsPoint":[{"Points":[{"x":0,"y":0}]}],"CountCards":7,"ResultType":1})", Type::Win, false },
        { "whole entry",
            R"({"PlacesCardsPoint":[{"Points":[{"x":0,"y":0},{"x":0,"y":1},{"x":1,"y":0},{"x":1,"y":1},{"x":2,"y":0},{"x":2,"y":1},{"x":3,"y":0}]}],"CountCards":7,"ResultType":2})",
            Type::Lose, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generated();
        // The loss count of -3 is in every case, so even the whole entry comes with something to
        // mend and must end up at 0.
        Store(Engine::Str(R"({"RandomGenerateLevels":[)", c.entry, R"(],"CountLoseLevel":-3})"));
        // Made before Open() so that warnings during loading are caught, and made anew in each
        // round so that none carry over from the case before.
        Engine::LogCapture log;
        MLevel& level = Open();
        ASSERT_EQ(level.RandomGenerateLevels().size(), 1u);
        const LevelSaveData& entry = level.RandomGenerateLevels()[0];
        EXPECT_EQ(entry.ResultType, c.type);
        EXPECT_EQ(level.CountLoseLevel(), 0);
        // A layout survives only if it fits its count: 7 points for 7 cards are kept, while 1
        // point for 7 cards is dropped.
        EXPECT_EQ(entry.PlacesCardsPoint.empty(), !c.layoutKept);
        EXPECT_TRUE(entry.ActiveCard.IsEmpty());
        if (c.layoutKept) {
            EXPECT_EQ(entry.CountCards, StackPoints::CountPoints(entry.PlacesCardsPoint));
        } else {
            // A count its class can be played with.
            auto [typeLow, typeHigh] = LevelSettings::Instance().GetCountCardsRange(c.type);
            // The accepted span joins the range of the class with that of Random, so a count drawn
            // from either one passes.
            auto [randomLow, randomHigh] = LevelSettings::Instance().GetCountCardsRange(Type::Random);
            EXPECT_GE(entry.CountCards, std::min(typeLow, randomLow));
            EXPECT_LE(entry.CountCards, std::max(typeHigh, randomHigh));
        }
        EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1);
        // What was mended plays: the level handed out matches the entry.
        EXPECT_EQ(level.GetGameLevel().CountCards, entry.CountCards);
    }
}

TEST_F(LevelModel, SceneMovesGoThroughTheSceneManager)
{
    MLevel& level = Open();
    level.PlayLevel();
    level.RepeatLevel();
    level.BackLevel();
    level.GoToLobby();
    // PlayLevel and RepeatLevel both ask for "Level", BackLevel and GoToLobby both for "Lobby", in
    // the order called.
    EXPECT_EQ(scenes.loaded, (std::vector<std::string> { "Level", "Level", "Lobby", "Lobby" }));

    std::vector<int> started;
    // Set after Open(), so receiving 7 shows that the counter is read when the level starts and
    // not when the model is made.
    progress.level = 7;
    auto sub = level.OnLevelStarted.Add([&](int at) { started.push_back(at); });
    level.LevelStarted();
    EXPECT_EQ(started, std::vector<int> { 7 });
    // The counters start at zero, while the number shown to a player starts at one.
    EXPECT_EQ(ILevel::ToRealIndexLevel(0), 1);
}

}
