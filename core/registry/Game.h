#pragma once
#include <array>
#include <functional>
#include <memory>
#include <type_traits>

namespace MyGame::Components::Time {
class ITimeManager;
}
namespace MyGame::Level {
class ILevel;
}
namespace MyGame::Economy {
class IEvent;
class IItems;
class IPlayer;
class ICustomization;
class IAdvertise;
}
namespace MyGame::Tutorial {
class ITutorialController;
}

namespace MyGame::Core {

class IUpdateGame;

// The models the registry holds, one slot each.
enum class GameModel { Time, UpdateGame, Items, Player, Level, Advertise, Customization, Event, Tutorial };
inline constexpr int GameModelCount = 9;

namespace Detail {
// One address per type, usable with incomplete types: the accessors check the interface an
// installed model was registered under without the registry knowing the interface.
template <class T> inline constexpr char InterfaceKey = 0;

// What the registry needs of a model, whatever its class.
class IModelHolder {
public:
    virtual ~IModelHolder() = default;
    virtual void Init() = 0;
    virtual void Start() = 0;
    virtual void PrepareClear() = 0;
    virtual void Clear() = 0;
    virtual void* Interface() = 0;
};

template <class I, class M> class ModelHolder final : public IModelHolder {
public:
    void Init() override { _model.Init(); }
    void Start() override
    {
        if constexpr (requires(M & model) { model.Start(); })
            _model.Start();
    }
    void PrepareClear() override { _model.PrepareClear(); }
    void Clear() override { _model.Clear(); }
    void* Interface() override { return static_cast<I*>(&_model); }

private:
    M _model;
};
}

// The registry of the models of the level and economy side: it creates, initializes and
// starts them in fixed orders, tears them down on a restart and hands them out through
// interface-typed accessors (empty before Create and after Clear). Its slots, installations
// and models belong to the current world (a service of it), so they end with the world.
//
// A model plugs in by installing its class in its slot, from its own layer (core/ never
// includes the upper layers):
//
//     Game::Install<Economy::IEvent, Economy::MEvent>(GameModel::Event);
//
// The orders of Create, Init, Start, PrepareClear and Clear are each one list in Game.cpp
// naming every slot; an empty slot is skipped. A model's layer adds its accessor here next
// to the others, with a forward declaration of its interface. A model needs Init(),
// PrepareClear() and Clear() (SaveComponent gives the last two); Start() is optional.
class Game {
public:
    Game() = delete;

    template <class I, class M>
    requires std::is_base_of_v<I, M>
    static void Install(GameModel slot)
    {
        Slot(slot).make = [] { return std::make_unique<Detail::ModelHolder<I, M>>(); };
        Slot(slot).interfaceKey = &Detail::InterfaceKey<I>;
    }
    // Empties the slot's installation (tests); a live model stays until Clear.
    static void Uninstall(GameModel slot);
    static bool IsInstalled(GameModel slot);

    // The settings step of the core's start (CoreHooks::coldStart).
    static void TryColdStart();
    static void Create();
    static void Init();
    static void Start();
    static void PrepareClear();
    static void Clear();

    static Components::Time::ITimeManager* Time() { return Get<Components::Time::ITimeManager>(GameModel::Time); }
    static Economy::IItems* Items() { return Get<Economy::IItems>(GameModel::Items); }
    static Economy::IPlayer* Player() { return Get<Economy::IPlayer>(GameModel::Player); }
    static Level::ILevel* Level() { return Get<Level::ILevel>(GameModel::Level); }
    static Economy::ICustomization* Customization() { return Get<Economy::ICustomization>(GameModel::Customization); }
    static Economy::IEvent* Event() { return Get<Economy::IEvent>(GameModel::Event); }
    static Economy::IAdvertise* Advertise() { return Get<Economy::IAdvertise>(GameModel::Advertise); }
    static IUpdateGame* UpdateGame() { return Get<IUpdateGame>(GameModel::UpdateGame); }
    static Tutorial::ITutorialController* Tutorial() { return Get<Tutorial::ITutorialController>(GameModel::Tutorial); }

    // The model in the slot as interface I, or nullptr when the slot is empty or its model
    // was installed under another interface.
    template <class I> static I* Get(GameModel slot)
    {
        return static_cast<I*>(InterfaceOf(slot, &Detail::InterfaceKey<I>));
    }

private:
    struct ModelSlot {
        std::function<std::unique_ptr<Detail::IModelHolder>()> make;
        const void* interfaceKey = nullptr;
        std::unique_ptr<Detail::IModelHolder> model;
        const void* modelKey = nullptr;
    };
    // The world's slots, one per GameModel.
    struct Slots;
    static ModelSlot& Slot(GameModel slot);
    static void* InterfaceOf(GameModel slot, const void* interfaceKey);
};

}
