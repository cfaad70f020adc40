/*
 * Fills the model registry with probes that journal each step and checks the order in which the
 * registry creates, starts and clears them. Each probe is a template over its slot, so one class
 * body yields a distinct type with its own name for each slot. The fixture installs the probes in
 * the host's world; a test then goes through Create, Init, Start, PrepareClear and Clear, or looks
 * at what the accessors return in between.
 */
#include "core/registry/Game.h"

#include "core/time/ITimeManager.h"
#include "core/time/TimeManager.h"
#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Core::Game;
using MyGame::Core::GameModel;

std::vector<std::string>& Journal()
{
    // Shared by all probes and kept between tests, so the fixture empties it before installing
    // anything.
    static std::vector<std::string> journal;
    return journal;
}

class IProbe {
public:
    virtual ~IProbe() = default;
};
class IOther {
public:
    virtual ~IOther() = default;
};

// Indexed by the numeric value of the slot, so the order must follow the GameModel enum. A new
// slot in the middle needs a name at the same place.
const char* Names[]
    = { "time", "version", "items", "player", "level", "advertise", "customization", "event", "tutorial" };

// The slot is a template argument because the registry makes the models itself, without passing
// them anything that could tell them apart.
template <GameModel Slot> class Probe : public IProbe {
public:
    Probe() { Note("create"); }
    void Init() { Note("init"); }
    void Start() { Note("start"); }
    void PrepareClear() { Note("prepare"); }
    void Clear() { Note("clear"); }

private:
    static void Note(const char* step) { Journal().push_back(Engine::Str(step, " ", Names[static_cast<int>(Slot)])); }
};

// Only the steps the registry asks for are journaled; a model without Start is fine.
template <GameModel Slot> class ProbeWithoutStart : public IProbe {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
};

struct Registry : ::testing::Test {
    Registry()
    {
        Journal().clear();
        Game::Install<IProbe, Probe<GameModel::Time>>(GameModel::Time);
        Game::Install<IProbe, Probe<GameModel::UpdateGame>>(GameModel::UpdateGame);
        // The Items slot leaves no journal lines, so it is missing from the expected lists. It
        // mainly shows that a model without Start can be installed and run.
        Game::Install<IProbe, ProbeWithoutStart<GameModel::Items>>(GameModel::Items);
        Game::Install<IProbe, Probe<GameModel::Player>>(GameModel::Player);
        Game::Install<IProbe, Probe<GameModel::Level>>(GameModel::Level);
        Game::Install<IProbe, Probe<GameModel::Advertise>>(GameModel::Advertise);
        Game::Install<IProbe, Probe<GameModel::Customization>>(GameModel::Customization);
        Game::Install<IProbe, Probe<GameModel::Event>>(GameModel::Event);
        Game::Install<IProbe, Probe<GameModel::Tutorial>>(GameModel::Tutorial);
    }
    // The world whose registry the test fills; its slots end with it.
    Engine::Headless host;
};

TEST_F(Registry, RunsEachStepInItsFixedOrder)
{
    Game::Create();
    Game::Init();
    Game::Start();
    Game::PrepareClear();
    Game::Clear();
    std::vector<std::string> expected;
    auto add = [&](const char* step, std::vector<const char*> models) {
        for (const char* model : models)
            expected.push_back(Engine::Str(step, " ", model));
    };
    // The items model (here without journal) comes before the player, whose first-run
    // defaults pay into it.
    add("create", { "time", "version", "player", "level", "advertise", "customization", "event", "tutorial" });
    add("init", { "time", "version", "player", "level", "advertise", "customization", "event", "tutorial" });
    // The tutorial is missing although its probe has a Start: the registry does not call that step
    // for this slot.
    add("start", { "time", "version", "player", "level", "advertise", "customization", "event" });
    // Tear-down is not the reverse of creation: player and level go first, while time and the rest
    // are still there. Clear begins only after the last prepare.
    add("prepare", { "player", "level", "time", "advertise", "customization", "version", "event", "tutorial" });
    add("clear", { "player", "level", "time", "advertise", "customization", "version", "event", "tutorial" });
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Registry, AccessorsAnswerOnlyFromCreateToClearAndOnlyUnderTheInstalledInterface)
{
    EXPECT_EQ(Game::Get<IProbe>(GameModel::Event), nullptr);
    Game::Create();
    EXPECT_NE(Game::Get<IProbe>(GameModel::Event), nullptr);
    // The lookup needs the interface named at Install; asking for another gives null instead of a
    // wrongly typed pointer.
    EXPECT_EQ(Game::Get<IOther>(GameModel::Event), nullptr) << "installed as IProbe";
    EXPECT_EQ(Game::Time(), nullptr) << "the time slot holds a probe, not a timer service";

    // Removes the recipe, not the model. The level stays reachable until Clear, and only the
    // Create after that leaves its slot empty.
    Game::Uninstall(GameModel::Level);
    Journal().clear();
    Game::Create();
    EXPECT_TRUE(Journal().empty()) << "Create fills empty slots only; live models keep their state";
    EXPECT_NE(Game::Get<IProbe>(GameModel::Level), nullptr) << "uninstalling leaves the live model until Clear";

    Game::PrepareClear();
    Game::Clear();
    EXPECT_EQ(Game::Get<IProbe>(GameModel::Event), nullptr);
    EXPECT_EQ(Game::Get<IProbe>(GameModel::Level), nullptr);
    Journal().clear();
    // All slots are empty now, so this Create makes each installed model again, and just the level
    // is missing from the journal.
    Game::Create();
    for (const std::string& line : Journal())
        EXPECT_NE(line, "create level") << "an empty slot is skipped";
}

}
