#include "core/registry/Game.h"

#include "core/registry/GameCore.h"
#include "core/time/TimeManager.h"
#include "engine/World.h"

namespace MyGame::Core {

namespace {

using enum GameModel;

// The fixed orders of the registry. Every slot is named; a slot whose model has not been
// installed is skipped. The items model is initialized before the player model, whose
// first-run defaults pay the starting coins into it.
constexpr GameModel CreateOrder[]
    = { Time, UpdateGame, Items, Player, Level, Advertise, Customization, Event, Tutorial };
constexpr GameModel InitOrder[] = { Time, UpdateGame, Items, Player, Level, Advertise, Customization, Event, Tutorial };
// The items model and the tutorial controller have nothing to start.
constexpr GameModel StartOrder[] = { Time, UpdateGame, Player, Level, Advertise, Customization, Event };
constexpr GameModel PrepareClearOrder[]
    = { Items, Player, Level, Time, Advertise, Customization, UpdateGame, Event, Tutorial };
constexpr GameModel ClearOrder[]
    = { Items, Player, Level, Time, Advertise, Customization, UpdateGame, Event, Tutorial };

}

struct Game::Slots {
    Slots()
    {
        // The timers are core's own model, installed in every world.
        using Components::Time::ITimeManager;
        using Components::Time::TimeManager;
        slots[static_cast<int>(GameModel::Time)].make
            = [] { return std::make_unique<Detail::ModelHolder<ITimeManager, TimeManager>>(); };
        slots[static_cast<int>(GameModel::Time)].interfaceKey = &Detail::InterfaceKey<ITimeManager>;
    }
    ~Slots()
    {
        // The models go in the restart's clearing order, without their Clear.
        for (GameModel slot : ClearOrder)
            slots[static_cast<int>(slot)].model.reset();
    }
    std::array<ModelSlot, GameModelCount> slots;
};

Game::ModelSlot& Game::Slot(GameModel slot)
{
    return Engine::World::CurrentServices().Get<Slots>().slots[static_cast<int>(slot)];
}

void Game::Uninstall(GameModel slot)
{
    Slot(slot).make = nullptr;
    Slot(slot).interfaceKey = nullptr;
}

bool Game::IsInstalled(GameModel slot)
{
    return static_cast<bool>(Slot(slot).make);
}

void* Game::InterfaceOf(GameModel slot, const void* interfaceKey)
{
    ModelSlot& entry = Slot(slot);
    if (!entry.model || entry.modelKey != interfaceKey)
        return nullptr;
    return entry.model->Interface();
}

void Game::TryColdStart()
{
    if (const auto& coldStart = GameCore::Hooks().coldStart)
        coldStart();
}

void Game::Create()
{
    for (GameModel slot : CreateOrder) {
        ModelSlot& entry = Slot(slot);
        // A model that lives already keeps its state; Create only fills empty slots.
        if (entry.model || !entry.make)
            continue;
        entry.model = entry.make();
        entry.modelKey = entry.interfaceKey;
    }
}

void Game::Init()
{
    for (GameModel slot : InitOrder)
        if (auto& model = Slot(slot).model)
            model->Init();
}

void Game::Start()
{
    for (GameModel slot : StartOrder)
        if (auto& model = Slot(slot).model)
            model->Start();
}

void Game::PrepareClear()
{
    for (GameModel slot : PrepareClearOrder)
        if (auto& model = Slot(slot).model)
            model->PrepareClear();
}

void Game::Clear()
{
    for (GameModel slot : ClearOrder) {
        ModelSlot& entry = Slot(slot);
        if (!entry.model)
            continue;
        entry.model->Clear();
        entry.model.reset();
        entry.modelKey = nullptr;
    }
}

}
