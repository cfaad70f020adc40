/*
 * Follows a small model built on SaveComponent through loading, saving, clearing, resetting and
 * destruction, and compares its state with the exact text in an in-memory store. The fixture puts
 * the store and the GameCore in place before a model calls Init, because Init reads the record and
 * ties the model to the core's OnSave. Two ways of saving are told apart: the event first copies
 * live values into the record, while a direct Save writes the record as it stands.
 */
#include "core/saves/SaveComponent.h"

#include "core/registry/GameCore.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using MyGame::Core::Field;
using MyGame::Core::GameCore;
using MyGame::Core::LoadResult;
using MyGame::Core::SaveDB;

struct ScoreState {
    int Score = 0;
    int Live = 0;

    // The 100 differs from the member's own 0, so a test can tell this default from a plainly
    // constructed state.
    static ScoreState Default() { return { 100, 0 }; }
    static constexpr auto Fields()
    {
        return std::tuple { Field("Score", &ScoreState::Score), Field("Live", &ScoreState::Live) };
    }
};

// A model whose live value reaches its record only through PrepareForSave.
class ScoreModel : public MyGame::Core::SaveComponent<ScoreState> {
public:
    std::string_view ComponentName() const override { return "score"; }
    // Loading is a separate step after construction, so a test can fill the store or start a log
    // capture first.
    void Init() { Initialize(); }

    using SaveComponent::GetLoadResult;
    using SaveComponent::IsFirstRun;
    using SaveComponent::Reset;
    using SaveComponent::Save;
    using SaveComponent::State;

    int live = 0;
    std::vector<std::string> calls;

protected:
    ScoreState CreateDefaultState() const override { return ScoreState::Default(); }
    // The only place where the live value enters the record; a save that skips this hook writes
    // the old Live.
    void PrepareForSave() override { State().Live = live; }
    void PrepareClearComponent() override { calls.push_back("prepare-clear"); }
    void ClearComponent() override { calls.push_back("clear"); }
};

struct SaveComponentTest : ::testing::Test {
    // First, so what follows is made in its world.
    Engine::Headless host;
    // SetStore takes ownership and returns the store now in use. The cast holds because that is
    // the MemoryStore just made, and it gives access to test helpers such as DropUnflushed.
    Engine::MemoryStore& store
        = static_cast<Engine::MemoryStore&>(SaveDB::SetStore(std::make_unique<Engine::MemoryStore>()));
    GameCore& core = host.world.CreateObject("[MainCore]").AddComponent<GameCore>();
};

TEST_F(SaveComponentTest, InitializeLoadsOverTheDefaultAndTellsAFirstRun)
{
    ScoreModel fresh;
    fresh.Init();
    EXPECT_TRUE(fresh.IsFirstRun());
    EXPECT_EQ(fresh.State().Score, 100);
    EXPECT_FALSE(store.Has("score")) << "nothing is written until a save";

    // Score is left out: it must keep the default 100 while Live becomes 3.
    store.Set("score", R"({"Live":3})");
    ScoreModel returning;
    returning.Init();
    EXPECT_FALSE(returning.IsFirstRun());
    EXPECT_EQ(returning.State().Score, 100);
    EXPECT_EQ(returning.State().Live, 3);

    // A wrong type in one member gives up the whole record, so Score is 100 again. The result is
    // Damaged, which is kept apart from having no record at all.
    store.Set("score", R"({"Score":true})");
    ScoreModel damaged;
    Engine::LogCapture log;
    damaged.Init();
    EXPECT_EQ(damaged.GetLoadResult(), LoadResult::Damaged);
    EXPECT_FALSE(damaged.IsFirstRun()) << "a damaged record is no reason to run first-run actions again";
    EXPECT_EQ(damaged.State().Score, 100);
}

TEST_F(SaveComponentTest, OnlyTheSaveEventPreparesTheRecord)
{
    ScoreModel model;
    model.Init();
    model.live = 7;
    model.State().Score = 1;

    // Live is written as 0 although the model's live value is 7, since a direct save does not call
    // PrepareForSave.
    model.Save(false);
    EXPECT_EQ(store.Get("score"), R"({"Score":1,"Live":0})");
    EXPECT_TRUE(store.HasPendingWrites()) << "Save(false) does not flush";

    core.OnSave.Emit();
    EXPECT_EQ(store.Get("score"), R"({"Score":1,"Live":7})");
    EXPECT_TRUE(store.HasPendingWrites()) << "the save event never flushes";

    model.State().Score = 2;
    model.Save(true);
    EXPECT_FALSE(store.HasPendingWrites());
    // Throws away whatever was not flushed; the record survives only because Save(true) flushed
    // it. Live is still 7, left in the state by the earlier event.
    store.DropUnflushed();
    EXPECT_EQ(store.Get("score"), R"({"Score":2,"Live":7})");
}

TEST_F(SaveComponentTest, AfterPrepareClearOnlyADirectSaveWrites)
{
    ScoreModel model;
    model.Init();
    // From here the save event must pass the model by, so data about to be cleared is not written
    // back.
    model.PrepareClear();
    model.State().Score = 5;
    core.OnSave.Emit();
    EXPECT_FALSE(store.Has("score"));

    model.Save(false);
    EXPECT_EQ(store.Get("score"), R"({"Score":5,"Live":0})");
    model.Clear();
    EXPECT_EQ(model.calls, (std::vector<std::string> { "prepare-clear", "clear" }));
}

TEST_F(SaveComponentTest, AGoneModelNoLongerSaves)
{
    auto model = std::make_unique<ScoreModel>();
    model->Init();
    // Destroying the model must end its subscription, or the event would call into a dead object.
    // It also writes nothing on its way out.
    model.reset();
    core.OnSave.Emit();
    EXPECT_FALSE(store.Has("score"));
    EXPECT_FALSE(core.OnSave.HasListeners());
}

TEST_F(SaveComponentTest, ResetReturnsToTheDefaultWithoutWriting)
{
    store.Set("score", R"({"Score":40,"Live":2})");
    ScoreModel model;
    model.Init();
    model.Reset();
    EXPECT_EQ(model.State().Score, 100);
    EXPECT_EQ(store.Get("score"), R"({"Score":40,"Live":2})");
}

// Uses no fixture, because the fixture would create the GameCore whose absence is tested. The
// stored 9 still loads; only the saving by event is lost, and one warning says so.
TEST(SaveComponentWithoutCore, LoadsAndWarnsThatEventsWillNotSave)
{
    // The world whose services the test reaches.
    Engine::Headless host;
    auto& store = SaveDB::SetStore(std::make_unique<Engine::MemoryStore>());
    store.Set("score", R"({"Score":9})");
    ScoreModel model;
    Engine::LogCapture log;
    model.Init();
    EXPECT_EQ(model.State().Score, 9);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "save record \"score\": no core to save with"), 1);
}

}
