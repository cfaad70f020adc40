#include "tests/saves/helpers/SavedModels.h"

#include "core/registry/Game.h"
#include "core/registry/WorldOwned.h"
#include "core/saves/SaveComponent.h"
#include "core/time/TimeManager.h"
#include "core/update/MUpdateGame.h"
#include "economy/MAdvertise.h"
#include "economy/MCustomization.h"
#include "economy/MEvent.h"
#include "economy/MItems.h"
#include "economy/MPlayer.h"
#include "levels/MLevel.h"
#include "services/MGDPR.h"
#include "services/MRateUs.h"
#include "services/MSettings.h"
#include "services/MStrings.h"
#include "tutorial/TutorialModel.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace TestHelpers {

namespace {

using MyGame::Core::Field;

// Two stand-in models with every kind of member a record can hold, so the table and the
// kill test have several records of different shapes before the game's models exist.
enum class Stage { Intro = 0, Middle = 1, Final = 2 };
constexpr std::array<Stage, 3> AllValues(Stage)
{
    return { Stage::Intro, Stage::Middle, Stage::Final };
}

struct ProgressState {
    int Level = 0;
    std::int64_t Coins = 0;
    bool Rated = false;
    std::string Name;
    Stage Chapter = Stage::Intro;
    std::vector<int> History;

    static ProgressState Default() { return { 0, 50, false, "player", Stage::Intro, {} }; }
    static constexpr auto Fields()
    {
        return std::tuple { Field("Level", &ProgressState::Level), Field("Coins", &ProgressState::Coins),
            Field("Rated", &ProgressState::Rated), Field("Name", &ProgressState::Name),
            Field("Chapter", &ProgressState::Chapter), Field("History", &ProgressState::History) };
    }
};

struct ItemRecord {
    std::string Name;
    int Count = 0;

    static constexpr auto Fields()
    {
        return std::tuple { Field("Name", &ItemRecord::Name), Field("Count", &ItemRecord::Count) };
    }
};

struct LookRecord {
    std::string Back = "plain";
    double Tint = 1.0;

    static constexpr auto Fields()
    {
        return std::tuple { Field("Back", &LookRecord::Back), Field("Tint", &LookRecord::Tint) };
    }
};

struct InventoryState {
    std::vector<ItemRecord> Items;
    LookRecord Look;
    std::vector<std::string> Seen;

    static InventoryState Default() { return { { { "coins", 0 } }, {}, {} }; }
    static constexpr auto Fields()
    {
        return std::tuple { Field("Items", &InventoryState::Items), Field("Look", &InventoryState::Look),
            Field("Seen", &InventoryState::Seen) };
    }
};

class ProgressModel : public MyGame::Core::SaveComponent<ProgressState> {
public:
    std::string_view ComponentName() const override { return "test_progress"; }
    void Init() { Initialize(); }
    void Change(std::int64_t generation)
    {
        State().Level = static_cast<int>(generation % 100000);
        State().Coins = generation * 37;
        State().Rated = generation % 2 == 1;
        State().Name
            = "gen " + std::to_string(generation) + std::string(static_cast<std::size_t>(generation % 300), '.');
        State().Chapter = static_cast<Stage>(generation % 3);
        State().History.assign(static_cast<std::size_t>(generation % 97), static_cast<int>(generation));
    }

protected:
    ProgressState CreateDefaultState() const override { return ProgressState::Default(); }
};

class InventoryModel : public MyGame::Core::SaveComponent<InventoryState> {
public:
    std::string_view ComponentName() const override { return "test_inventory"; }
    void Init() { Initialize(); }
    void Change(std::int64_t generation)
    {
        State().Items.clear();
        for (std::int64_t i = 0; i < generation % 41; ++i)
            State().Items.push_back({ "item" + std::to_string(i), static_cast<int>(generation + i) });
        State().Look = { "back" + std::to_string(generation), static_cast<double>(generation % 1000) / 8 };
        State().Seen.assign(static_cast<std::size_t>(generation % 13), std::to_string(generation));
    }

protected:
    InventoryState CreateDefaultState() const override { return InventoryState::Default(); }
};

// A model the rows make and own directly, torn down as the registry would.
template <class Model> class Owned final : public OpenModel {
public:
    Owned() { _model.Init(); }
    ~Owned() override
    {
        _model.PrepareClear();
        _model.Clear();
    }
    void Change(std::int64_t generation) override
    {
        if constexpr (requires { _model.Change(generation); })
            _model.Change(generation);
    }

private:
    Model _model;
};

template <class Model> std::unique_ptr<OpenModel> Open()
{
    return std::make_unique<Owned<Model>>();
}

// The timers change through their own calls: the event "gen" lasts as many seconds as
// the generation says, and the watch "gen" starts again.
class TimersRow final : public OpenModel {
public:
    TimersRow() { _timers.Init(); }
    ~TimersRow() override
    {
        _timers.PrepareClear();
        _timers.Clear();
    }
    void Change(std::int64_t generation) override
    {
        _timers.UnRegisterEvent("gen", true);
        _timers.UnRegisterWatch("gen");
        _timers.RegisterEvent("gen", generation % 100000 + 1, true, true);
        _timers.RegisterWatch("gen", true, true);
    }

private:
    MyGame::Components::Time::TimeManager _timers;
};

std::unique_ptr<OpenModel> OpenTimers()
{
    return std::make_unique<TimersRow>();
}

// The wallet rows change as the game changes them, without a flush of their own: the
// player's level moves by the developer step, the coins by an ordinary change.
// A new player's start coins go to an inventory of the row's own that is never saved, so the
// "items" row stays the one model writing that key.
class SpareItems final : public MyGame::Economy::IItems {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    const MyGame::Economy::Item* GetItem(std::string_view) const override { return nullptr; }
    bool ChangeItemCount(std::string_view, int) override { return true; }
    const std::vector<MyGame::Economy::Item>& GetAllItems() const override { return _none; }
    std::vector<MyGame::Economy::CustomizationElement> GetAvailableRewardItems() const override { return {}; }
    void ShowReward(const MyGame::Economy::CustomizationElement&,
        std::function<void(MyGame::Economy::RewardOutcome)> onComplete) override
    {
        onComplete(MyGame::Economy::RewardOutcome::NotShown);
    }
    std::vector<std::string> GetUnlockRewardItems(MyGame::Economy::UnlockedNames) override { return {}; }

private:
    std::vector<MyGame::Economy::Item> _none;
};

// The registry's items slot holds a SpareItems while any row needs it.
class SpareItemsSlot {
public:
    SpareItemsSlot()
    {
        using MyGame::Core::Game;
        Game::Install<MyGame::Economy::IItems, SpareItems>(MyGame::Core::GameModel::Items);
        Game::Create();
    }
    ~SpareItemsSlot()
    {
        using MyGame::Core::Game;
        Game::PrepareClear();
        Game::Clear();
        Game::Uninstall(MyGame::Core::GameModel::Items);
    }
    static std::shared_ptr<SpareItemsSlot> Hold()
    {
        static std::weak_ptr<SpareItemsSlot> held;
        std::shared_ptr<SpareItemsSlot> slot = held.lock();
        if (!slot) {
            slot = std::make_shared<SpareItemsSlot>();
            held = slot;
        }
        return slot;
    }
};

class PlayerRow final : public OpenModel {
public:
    PlayerRow() { _player.Init(); }
    ~PlayerRow() override
    {
        _player.PrepareClear();
        _player.Clear();
    }
    void Change(std::int64_t generation) override
    {
        (void)_player.StepLevel(static_cast<int>(generation % 100000) - _player.Level());
    }

private:
    std::shared_ptr<SpareItemsSlot> _items = SpareItemsSlot::Hold();
    MyGame::Economy::MPlayer _player;
};

// The choice in use changes without a save of its own; purchases flush themselves.
class CustomizationRow final : public OpenModel {
public:
    CustomizationRow() { _customization.Init(); }
    ~CustomizationRow() override
    {
        _customization.PrepareClear();
        _customization.Clear();
    }
    void Change(std::int64_t generation) override
    {
        using MyGame::Economy::CustomizationType;
        static const char* const backs[] = { "back_01", "back_02", "back_03", "back_04", "back_05" };
        static const char* const tables[] = { "table_green", "table_blue", "table_red" };
        _customization.SetCurrentElement(CustomizationType::ColorShirtCard, backs[generation % 5]);
        _customization.SetCurrentElement(CustomizationType::ColorBackField, tables[generation % 3]);
    }

private:
    std::shared_ptr<SpareItemsSlot> _items = SpareItemsSlot::Hold();
    MyGame::Economy::MCustomization _customization;
};

class ItemsRow final : public OpenModel {
public:
    ItemsRow() { _items.Init(); }
    ~ItemsRow() override
    {
        _items.PrepareClear();
        _items.Clear();
    }
    void Change(std::int64_t generation) override
    {
        const MyGame::Economy::Item* coins = _items.GetItem("coins");
        (void)_items.ChangeItemCount("coins", static_cast<int>(generation % 100000) - (coins ? coins->Count : 0));
        (void)_items.ChangeItemCount("gift" + std::to_string(generation % 50), 1);
    }

private:
    MyGame::Economy::MItems _items;
};

template <class Row> std::unique_ptr<OpenModel> OpenRow()
{
    return std::make_unique<Row>();
}

// A lazily made model of the world (settings, strings, consent, rating) made through its Instance, as
// the game makes it, and torn down as a restart does.
template <class Model> class WorldOwnedRow final : public OpenModel {
public:
    WorldOwnedRow() { MyGame::Core::WorldOwned<Model>::Instance(); }
    ~WorldOwnedRow() override
    {
        if (Model* model = MyGame::Core::WorldOwned<Model>::Find()) {
            model->PrepareClear();
            model->Clear();
        }
    }
    void Change(std::int64_t generation) override
    {
        Model& model = MyGame::Core::WorldOwned<Model>::Instance();
        if constexpr (std::is_same_v<Model, MyGame::Services::MSettings>) {
            // One switch flips per generation, so every flush differs from the last.
            switch (generation % 3) {
            case 0:
                model.SwitchSoundState();
                break;
            case 1:
                model.SwitchVibrationState();
                break;
            default:
                model.SwitchNotificationState();
                break;
            }
        } else if constexpr (std::is_same_v<Model, MyGame::Services::MStrings>) {
            static const char* const languages[]
                = { "Russian", "German", "Spanish", "French", "Portuguese", "English" };
            model.ChangeLanguage({ languages[generation % 6] });
        }
    }
};

template <class Model> std::unique_ptr<OpenModel> OpenWorldOwned()
{
    return std::make_unique<WorldOwnedRow<Model>>();
}

}

const std::vector<SavedModel>& SavedModels()
{
    static const std::vector<SavedModel> models {
        { "test_progress", R"({"Level":12,"Coins":3400,"Rated":true,"Name":"Ana","Chapter":2,"History":[3,1]})",
            Open<ProgressModel> },
        { "test_inventory",
            R"({"Items":[{"Name":"coins","Count":20},{"Name":"hint","Count":2}],"Look":{"Back":"red","Tint":0.5},"Seen":["a"]})",
            Open<InventoryModel> },
        // Global-time entries that began an hour before the headless clock's start, so
        // loading them changes nothing.
        { "time",
            R"({"Events":[{"ID":"TimeSkipAdvertise","TimeEnd":"638397504000000000","TimeStart":"638396604000000000","IsGlobalTime":true}],"Watches":[{"ID":"played","Time":"638396604000000000","IsGlobalTime":true}]})",
            OpenTimers },
        { "items", R"({"Items":[{"Name":"coins","Count":340},{"Name":"card_back_red","Count":1}]})",
            OpenRow<ItemsRow> },
        { "player", R"({"Level":12,"LevelDB":9,"ShowRateUs":true})", OpenRow<PlayerRow> },
        { "shop_customization", R"({"CurrentShirtCard":"back_03","CurrentBackField":"table_red"})",
            OpenRow<CustomizationRow> },
        // The level model's changes that matter (losses, rebuilt levels) flush at once, so the
        // row keeps its state; a replay of a lost level and the next level to win.
        { "level",
            R"({"RandomGenerateLevels":[{"ActiveCardPoint":{"x":1,"y":2},"PlacesCardsPoint":[{"Points":[{"x":0,"y":0},{"x":0,"y":1},{"x":0,"y":2}]},{"Points":[{"x":1,"y":0},{"x":1,"y":1},{"x":1,"y":2},{"x":2,"y":0}]}],"ActiveCard":{"Dignity":10,"Suit":2},"CountCards":7,"ResultType":4},{"ActiveCardPoint":{"x":0,"y":0},"PlacesCardsPoint":[],"ActiveCard":{"Dignity":13,"Suit":4},"CountCards":8,"ResultType":1}],"CountLoseLevel":2})",
            Open<MyGame::Level::MLevel> },
        // The event changes only through a remote record, which saves with a flush of its own.
        { "event", R"({"Type":1})", Open<MyGame::Economy::MEvent> },
        // The pacing changes only through wins and shows, which need the level model and a network.
        { "advertise", R"({"IsPlay":true,"CountLevels":4})", Open<MyGame::Economy::MAdvertise> },
        // The known version changes only through a remote record, which saves with a flush of its own.
        { "version", R"({"GameVersion":"1.4.2"})", Open<MyGame::Core::MUpdateGame> },
        // Lessons complete through the controller, which writes the record at once.
        { "tutorial", R"({"CompletedTutorials":["FirstLevelBlock","ShopBlock"]})",
            Open<MyGame::Tutorial::TutorialModel> },
        { "settings",
            R"({"MusicEnabled":false,"SoundEnabled":false,"VibrationEnabled":false,"NotificationEnabled":false})",
            OpenWorldOwned<MyGame::Services::MSettings> },
        { "strings", R"({"CurrentLocale":"de"})", OpenWorldOwned<MyGame::Services::MStrings> },
        // Consent and rating change only through their windows, which save with a flush.
        { "gdpr", R"({"Applied":true})", OpenWorldOwned<MyGame::Services::MGDPR> },
        { "rateus", R"({"Rated":true})", OpenWorldOwned<MyGame::Services::MRateUs> },
    };
    return models;
}

}
