/*
 * Runs the level scene on a headless host, with fake models in place of the real level, player,
 * advertisement, item and tutorial models. A test builds a LevelData, may set the fakes' static
 * fields, and then constructs a LevelStage, which installs the fakes, starts the game and loads
 * the scene. The level flow calls the fakes, and they append selected calls to one shared list
 * that the test reads through Count() or ModelCalls(). The static fields and the list outlive a
 * stage, so the constructor and destructor reset state between tests, and two stages should not be
 * alive at once.
 */
#pragma once
#include "core/random/GameRandom.h"
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/scenes/SceneLoading.h"
#include "core/tutorial/ITutorialController.h"
#include "core/windows/IWindowsManager.h"
#include "economy/IAdvertise.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "engine/testing/SceneDriver.h"
#include "levelplay/GameLevel.h"
#include "levelplay/LevelBehaviour.h"
#include "levelplay/LevelPlayInstaller.h"
#include "levels/ILevel.h"
#include "levels/records/LevelData.h"
#include "services/StringsManager.h"
#include "tests/cards/helpers/ScriptHelpers.h"
#include "windows/WindowsInstaller.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestHelpers {

namespace Play = MyGame::LevelPlay;
using MyGame::Economy::AdvertisePlacement;
using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::Moves::MoveType;

// A level of the type with a layout the table generates for `cards` cards, its cards
// falling as they may.
inline LevelData GeneratedLevel(MyGame::Level::LevelType type, int cards)
{
    // No places, moves or active card are filled in: the Random result type leaves the layout and
    // the cards to the table.
    LevelData level;
    level.LevelType = type;
    level.ResultType = MyGame::Level::LevelResultType::Random;
    level.CountCards = cards;
    return level;
}

// A level with one card per stack in the top row, scripted move by move.
inline LevelData ScriptedLevel(MyGame::Level::LevelType type, std::vector<MoveType> moves)
{
    LevelData level;
    level.LevelType = type;
    level.ResultType = MyGame::Level::LevelResultType::Premade;
    level.ActiveCardPoint = { 3, 3 };
    // The second coordinate steps by two: moves 0 to 3 get { 0, 0 }, { 0, 2 }, { 0, 4 } and { 0, 6
    // }, and moves 4 to 7 get the same values with 6 in front. Eight moves is the most that get
    // separate points, since move 8 would land on { 6, 0 } again, the point of move 4.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        level.PlacesCardsPoint.push_back({ { { 0, static_cast<int>(i * 2 % 8) } } });
        if (i >= 4)
            level.PlacesCardsPoint.back().Points[0] = { 6, static_cast<int>((i - 4) * 2 % 8) };
        level.Moves.push_back(MakeMove(moves[i]));
    }
    // One card per move; the active card is set apart and not counted.
    level.CountCards = static_cast<int>(moves.size());
    level.ActiveCard
        = MyGame::Level::Card::Card(MyGame::Level::Card::Suit::Hearts, MyGame::Level::Card::Dignity::Seven);
    return level;
}

// What the level flow asked of the models, in order: "WinLevel", "Play Level_Exit", ...
inline std::vector<std::string>& ModelCalls()
{
    // One list for the whole process, made on first use. It is returned by reference so that the
    // fakes can append and tests can read or clear it.
    static std::vector<std::string> calls;
    return calls;
}

inline void Record(std::string call)
{
    ModelCalls().push_back(std::move(call));
}

// The model is installed by type, not handed over as an object, so a test configures it through
// static fields.
class FakeLevel final : public MyGame::Level::ILevel {
public:
    // Copied into the model by Init, so a change made after the stage is built does not reach the
    // running level.
    static inline LevelData NextLevel;
    // Read on each CountLoseLevel() call, so unlike NextLevel it can be changed while the level
    // runs.
    static inline int LoseCount = 0;
    void Init() { _level = NextLevel; }
    void PrepareClear() { }
    void Clear() { }
    bool IsGenerateLevel() const override { return false; }
    int CountLoseLevel() const override { return LoseCount; }
    LevelData& GetGameLevel() override { return _level; }
    void SaveLevelData(const LevelData&) override { Record("SaveLevelData"); }
    void LevelStarted() override { Record("LevelStarted"); }
    // Defined below FakePlayer, because its body needs that class to be complete.
    void WinLevel() override;
    void LoseLevel() override { Record("LoseLevel"); }
    void PlayLevel() override { Record("PlayLevel"); }
    void RepeatLevel() override { Record("RepeatLevel"); }
    void BackLevel() override { Record("BackLevel"); }
    void GoToLobby() override { Record("GoToLobby"); }

private:
    LevelData _level;
};

// Init copies the starting values into public fields, which a test may then read or change through
// LevelStage::Player().
class FakePlayer final : public MyGame::Economy::IPlayer {
public:
    static inline int StartLevel = 0;
    static inline int StartCoins = 100;
    void Init()
    {
        level = StartLevel;
        coins = StartCoins;
    }
    void PrepareClear() { }
    void Clear() { }
    int Level() const override { return level; }
    int LevelDB() const override { return level; }
    int Coins() const override { return coins; }
    bool IsShowRateUs() const override { return false; }
    // Accepts any change and has no lower bound: -150 on the starting 100 coins leaves -50 and
    // still returns true.
    bool ChangeCountCoins(int countCoins) override
    {
        Record(Engine::Str("ChangeCountCoins ", countCoins));
        coins += countCoins;
        return true;
    }
    // Answers within the call, so the flow goes on without a window being opened.
    void ShowRateUsWindow(std::function<void(bool)> onComplete) override { onComplete(false); }

    int level = 0;
    int coins = 0;
};

// The fake player's level goes up by one here, so that the flow sees the new level after a win.
// With no player, or one of another type, the cast gives null and only the call is recorded.
inline void FakeLevel::WinLevel()
{
    Record("WinLevel");
    // As the player model does on OnLevelCompleted.
    if (auto* player = dynamic_cast<FakePlayer*>(MyGame::Core::Game::Player()))
        ++player->level;
}

// Advertisements answer at once with `watched`, or wait for Answer() when `hold` is set.
class FakeAdvertise final : public MyGame::Economy::IAdvertise {
public:
    static inline bool Available = false;
    static inline bool Watched = true;
    static inline bool Hold = false;
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    bool IsAvailable(AdvertisePlacement) override { return Available; }
    void Play(AdvertisePlacement placement, std::function<void(bool)> onComplete) override
    {
        // The placement is recorded as its enum number, so tests have to count "Play " followed by
        // that number.
        Record("Play " + std::to_string(static_cast<int>(placement)));
        if (Hold)
            _pending.push_back(std::move(onComplete));
        else
            onComplete(Available && Watched);
    }
    void Skip(const MyGame::Economy::Reward&) override { }
    // The list is moved out before the callbacks run, so one that calls Play() again while Hold is
    // set waits for the next Answer() and does not disturb this loop. The given value is passed on
    // as it is, whatever Available and Watched say.
    void Answer(bool watched)
    {
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& done : pending)
            done(watched);
    }

private:
    std::vector<std::function<void(bool)>> _pending;
};

class FakeItems final : public MyGame::Economy::IItems {
public:
    static inline int Gifts = 0;
    static inline MyGame::Economy::RewardOutcome Outcome = MyGame::Economy::RewardOutcome::Granted;
    void Init() { _gifts = Gifts; }
    void PrepareClear() { }
    void Clear() { }
    const MyGame::Economy::Item* GetItem(std::string_view) const override { return nullptr; }
    bool ChangeItemCount(std::string_view, int) override { return true; }
    const std::vector<MyGame::Economy::Item>& GetAllItems() const override { return _items; }
    std::vector<MyGame::Economy::CustomizationElement> GetAvailableRewardItems() const override
    {
        // Returns as many default elements as there are gifts left; only their number carries
        // meaning. The count must not be negative, since it is converted to an unsigned size.
        return std::vector<MyGame::Economy::CustomizationElement>(static_cast<std::size_t>(_gifts));
    }
    void ShowReward(const MyGame::Economy::CustomizationElement&,
        std::function<void(MyGame::Economy::RewardOutcome)> onComplete) override
    {
        Record("ShowReward");
        // The gift is taken before the callback runs, so a flow that asks for the remaining gifts
        // inside it sees the new count: with 2 gifts, one grant leaves 1. Any other outcome keeps
        // the gift.
        if (Outcome == MyGame::Economy::RewardOutcome::Granted)
            --_gifts;
        onComplete(Outcome);
    }
    std::vector<std::string> GetUnlockRewardItems(MyGame::Economy::UnlockedNames) override { return {}; }

private:
    int _gifts = 0;
    std::vector<MyGame::Economy::Item> _items;
};

// Show and SetNextState with a string record the same "Tutorial " prefix, so the list does not
// tell them apart. The overloads that take a number record nothing.
class FakeTutorial final : public MyGame::Tutorial::ITutorialController {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    const std::vector<std::string>& CompletedTutorials() const override { return _none; }
    void Hide() override { }
    void Reset(const std::string&, int) override { }
    void Show(int) override { }
    void Show(const std::string& id) override { Record("Tutorial " + id); }
    void CheckUnlockedTutorials() override { }
    void SetNextState(int) override { }
    void SetNextState(const std::string& stateId) override { Record("Tutorial " + stateId); }
    void CompleteTutorial(int) override { }

private:
    std::vector<std::string> _none;
};

// The scene "Level" as the game runs it, on the null backend: the core with its scene
// and windows managers, the level scene's templates, and recording stand-ins for the
// models it calls. The level comes from FakeLevel::NextLevel.
class LevelStage {
public:
    // The order matters: settings and fakes come first, then the scene and window installers and
    // the templates, and only then the core and the models that use them. The Level scene is
    // loaded last, when everything it calls is in place.
    explicit LevelStage(LevelData level, int playerLevel = 0, Engine::Vector2 screen = { 1080, 1920 },
        Engine::SafeAreaInsets insets = {}, const std::string& locale = "en")
    {
        using MyGame::Core::Game;
        using MyGame::Core::GameModel;
        // Drops what an earlier stage recorded, so that counts start from zero.
        ModelCalls().clear();
        FakeLevel::NextLevel = std::move(level);
        FakePlayer::StartLevel = playerLevel;
        MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>());
        // A fixed seed makes the random choices repeat from run to run.
        MyGame::Core::GameRandom().Seed(3);
        host.world.GetScreen().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        host.world.GetScreen().SetSafeAreaInsets(insets);
        MyGame::Services::StringsManager::Instance().ChangeLanguage(locale);
        Game::Install<MyGame::Level::ILevel, FakeLevel>(GameModel::Level);
        Game::Install<MyGame::Economy::IPlayer, FakePlayer>(GameModel::Player);
        Game::Install<MyGame::Economy::IAdvertise, FakeAdvertise>(GameModel::Advertise);
        Game::Install<MyGame::Economy::IItems, FakeItems>(GameModel::Items);
        Game::Install<MyGame::Tutorial::ITutorialController, FakeTutorial>(GameModel::Tutorial);
        // The loader gets a lookup function instead of finished strings, so a text is fetched when
        // it is asked for.
        MyGame::Core::InstallSceneLoading(
            host.world, [](const std::string& key) { return MyGame::Services::StringsManager::Get(key); });
        Zembra::Main::Windows::InstallWindows(host.world);
        Play::RegisterLevelTemplates(host.world.GetTemplates());
        host.world.GetScenes().Register("Level", Play::LevelBehaviour::BuildScene);
        // An empty scene is enough here: the stage only needs somewhere to start from and a target
        // for leaving the level.
        host.world.GetScenes().Register("Lobby", [](Engine::World&) {});
        // Starts in the empty lobby so that the core is created in a running scene, and the level
        // is then entered through the game's own scene loader.
        host.world.LoadScene("Lobby");
        host.driver.Step();
        MyGame::Core::GameCore::Create();
        host.driver.Step(2);
        Game::Create();
        Game::Init();
        Game::Start();
        MyGame::Core::ISceneLoaderManager::Instance()->LoadScene("Level");
        // The load takes several frames. The wait ends when the flow object exists, or after 5
        // seconds, in which case Flow() is still null.
        scene.WaitUntil([this] { return Flow() != nullptr; }, 5);
    }
    // The body runs before the members are destroyed, so the world is still there while the models
    // and the core's components are cleared.
    ~LevelStage()
    {
        using MyGame::Core::Game;
        using MyGame::Core::GameModel;
        Game::Clear();
        // The slots are process-wide as far as this stage is concerned, so the fakes are taken out
        // once Game::Clear() has finished with them.
        for (GameModel slot :
            { GameModel::Level, GameModel::Player, GameModel::Advertise, GameModel::Items, GameModel::Tutorial })
            Game::Uninstall(slot);
        if (MyGame::Core::GameCore* core = MyGame::Core::GameCore::Instance())
            core->ClearDependentComponents();
        MyGame::Core::GameCore::Hooks() = {};
        // Restores the defaults a test may have changed. NextLevel and StartLevel need no reset,
        // as each constructor call sets them.
        FakeAdvertise::Available = false;
        FakeAdvertise::Watched = true;
        FakeAdvertise::Hold = false;
        FakeItems::Gifts = 0;
        FakeItems::Outcome = MyGame::Economy::RewardOutcome::Granted;
        FakeLevel::LoseCount = 0;
    }
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;

    // Looked up anew on each call instead of being stored, because the object belongs to the scene
    // and a reload replaces it. Null while no level scene is loaded.
    Play::LevelBehaviour* Flow() const
    {
        Engine::GameObject* object = host.world.FindObject(Play::LevelBehaviour::ObjectName);
        return object ? object->GetComponent<Play::LevelBehaviour>() : nullptr;
    }
    Play::GameLevel* Table() const { return Flow() ? Flow()->GetTable() : nullptr; }
    // Valid only while the models exist; the cast result is dereferenced without a test.
    FakePlayer& Player() const { return *dynamic_cast<FakePlayer*>(MyGame::Core::Game::Player()); }
    FakeAdvertise& Advertise() const { return *dynamic_cast<FakeAdvertise*>(MyGame::Core::Game::Advertise()); }
    bool WaitForDeal()
    {
        return scene.WaitUntil([this] { return Table() && Table()->IsReadyForChoice(); }, 10);
    }
    // Taps the prediction button and waits until the table is idle again (or the level ended).
    bool Predict(const char* button)
    {
        // The count is taken before the tap and must grow, because the table is also idle just
        // before the card starts to move. With 3 cards opened, the wait ends at 4 or more with no
        // animation running. The table has to exist already, so call WaitForDeal() first.
        int before = Table()->OpenedCardCount();
        if (!scene.Tap(button))
            return false;
        return scene.WaitUntil(
            [this, before] { return Table()->OpenedCardCount() > before && !Table()->IsAnimation(); }, 5);
    }
    std::string ShownWindow() const
    {
        // With no windows manager the name is empty, so a wait for a named window simply goes on.
        auto* windows = Zembra::Main::Windows::IWindowsManager::Instance();
        return windows ? windows->NameShowedWindow() : std::string();
    }
    // Waits for the window and lets its show animation end.
    bool WaitForWindow(const std::string& name)
    {
        if (!scene.WaitUntil([&] { return ShownWindow() == name; }, 10))
            return false;
        scene.WaitSeconds(1.0);
        return true;
    }
    // Compares whole strings: "ChangeCountCoins 50" does not count a recorded "ChangeCountCoins
    // 500".
    int Count(const std::string& call) const
    {
        int count = 0;
        for (const std::string& made : ModelCalls())
            count += made == call ? 1 : 0;
        return count;
    }

    // Declared before the scene driver, which is built from its parts; members are constructed in
    // this order and destroyed in reverse. The host is also ready before the constructor body
    // runs, which relies on its world being current.
    Engine::Headless host;
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
};

}
