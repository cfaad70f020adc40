/*
 * Runs one attempt at a level, from building the scene to the jump to the next one. Start prepares
 * the table and the panel, and the deal waits for the scene animation to finish. Each choice goes
 * to the table, whose callbacks come back first to book the verdict and later to test for the end.
 * Win and Lose open a window whose buttons lead on. _isNonAction closes the play once the level
 * has ended or is being left, and _transitionTaken lets one window button alone pick the next
 * scene.
 */
#include "levelplay/LevelBehaviour.h"

#include "core/registry/Game.h"
#include "core/scenes/BackButton.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/scenes/StaticVariables.h"
#include "core/tutorial/ITutorialController.h"
#include "core/windows/IWindowsManager.h"
#include "economy/IAdvertise.h"
#include "economy/IEvent.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "levelplay/ControlPanel.h"
#include "levelplay/GameLevel.h"
#include "levelplay/LevelCustomization.h"
#include "levelplay/LoseWindow.h"
#include "levelplay/WinWindow.h"
#include "levels/ILevel.h"
#include "levels/LevelSettings.h"

namespace MyGame::LevelPlay {

namespace {

using Economy::AdvertisePlacement;
using Engine::GameObject;
using Engine::SpriteRenderer;

// After the third won level the game shows the lobby for the first time.
constexpr int FirstLobbyLevel = 3;

Tutorial::ITutorialController* Tutor()
{
    return Core::Game::Tutorial();
}

// Without an advertisement service the callback still runs, at once and with false, so a flow that
// waits for it, such as leaving the win window, goes on.
void PlayAdvertisement(AdvertisePlacement placement, std::function<void(bool)> onComplete)
{
    if (Economy::IAdvertise* advertise = Core::Game::Advertise()) {
        advertise->Play(placement, std::move(onComplete));
        return;
    }
    onComplete(false);
}

bool IsAdvertisementAvailable(AdvertisePlacement placement)
{
    Economy::IAdvertise* advertise = Core::Game::Advertise();
    return advertise && advertise->IsAvailable(placement);
}

// Without a level model (a bare scene) the moves go straight through the scene manager.
void LoadScene(const char* scene)
{
    if (Core::ISceneLoaderManager* scenes = Core::ISceneLoaderManager::Instance())
        scenes->LoadScene(scene);
}

// Zero stands for no player as well as for a player of level zero.
int PlayerLevel()
{
    Economy::IPlayer* player = Core::Game::Player();
    return player ? player->Level() : 0;
}

// The eye is used as a local position, so a cover sits on the camera only while its parents stand
// at the origin. The orders 0, 1 and 2 put felt, spotlight and vignette over each other in one
// sorting layer, and the decorations use 3.
SpriteRenderer& AddCover(GameObject& parent, const char* name, const std::string& sprite, Engine::SpriteDrawMode mode,
    int order, Engine::Vector2 eye, Engine::Vector2 size)
{
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition({ eye.x, eye.y, 0 });
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSpriteName(sprite);
    renderer.SetSortingLayerName("Table");
    renderer.SetSortingOrder(order);
    renderer.SetDrawMode(mode);
    renderer.SetSize(size);
    return renderer;
}

}

void LevelBehaviour::BuildScene(Engine::World& world)
{
    Engine::EventSystem::Ensure(world);
    GameObject& table = world.CreateObject("Table");
    table.AddComponent<Engine::CameraBackground>().SetColor(Engine::Color::FromRgba8(0x1d, 0x4d, 0x33));
    Engine::Vector2 view = world.GetMainCamera().GetWorldSize();
    Engine::Vector2 eye = world.GetMainCamera().GetPosition();
    // A little beyond the view, so a resized window does not show an edge at once.
    Engine::Vector2 cover { view.x + 1, view.y + 1 };
    SpriteRenderer& felt
        = AddCover(table, "Felt", LevelCustomization::DefaultTable, Engine::SpriteDrawMode::Tiled, 0, eye, cover);
    GameObject& none = table.CreateChild("EventNone");
    AddCover(none, "Spotlight", "tables/spotlight", Engine::SpriteDrawMode::Sliced, 1, eye, cover);
    AddCover(table, "Vignette", "tables/vignette", Engine::SpriteDrawMode::Sliced, 2, eye, cover);
    GameObject& christmas = table.CreateChild("EventChristmas");
    const Engine::Vector3 flakes[] = { { -2.3f, 3.4f, 0 }, { 2.2f, 3.0f, 0 }, { -2.0f, -1.6f, 0 }, { 2.4f, -1.2f, 0 } };
    for (std::size_t i = 0; i < std::size(flakes); ++i) {
        GameObject& flake = christmas.CreateChild(Engine::Str("Decoration", i));
        flake.GetTransform().SetLocalPosition({ eye.x + flakes[i].x, eye.y + flakes[i].y, 0 });
        auto& renderer = flake.AddComponent<SpriteRenderer>();
        renderer.SetSpriteName(i % 2 ? "ui/deco_ornament" : "ui/deco_snowflake");
        renderer.SetSortingLayerName("Table");
        renderer.SetSortingOrder(3);
    }
    // Stays hidden until Decorate finds a running Christmas event.
    christmas.SetActive(false);

    GameObject& level = world.CreateObject("Level");
    GameObject& spawn = world.CreateObject(SpawnCardName);
    // Above the top edge, so the deal flies every card down onto the table.
    spawn.GetTransform().SetPosition({ eye.x, eye.y + view.y / 2 + 1.5f, 0 });

    ControlPanel& panel = ControlPanel::Build(world);

    // SetUp and Decorate read the fields set below, so the wiring has to be complete before Start
    // runs.
    auto& flow = world.CreateObject(ObjectName).AddComponent<LevelBehaviour>();
    flow.levelObject = &level;
    flow.spawnCard = &spawn;
    flow.controlPanel = &panel;
    flow.back = &felt;
    flow.eventNoneObjects = { &none };
    flow.eventChristmasObjects = { &christmas };
}

void LevelBehaviour::Start()
{
    // Once: every later uncovering (none is expected in this scene's life) deals nothing more.
    if (Core::ISceneLoaderManager* scenes = Core::ISceneLoaderManager::Instance())
        _sceneAnimationFinished = scenes->OnSceneAnimationFinished.Add([this](const std::string&) {
            _sceneAnimationFinished.Reset();
            OnSceneAnimationFinished();
        });
    SetUp();
    Decorate();
    // With no scene manager there is no signal to wait for, so the deal starts here. It must come
    // after SetUp: without a table, OnSceneAnimationFinished would mark the deal as started and
    // return with nothing dealt.
    if (!Core::ISceneLoaderManager::Instance())
        OnSceneAnimationFinished();
}

void LevelBehaviour::SetUp()
{
    Level::ILevel* model = Core::Game::Level();
    Level::DB::LevelData levelData
        = model ? model->GetGameLevel() : Level::DB::LevelData::GetLevelDataForRandomGeneratedLevel();
    const Level::LevelSettings& settings = Level::LevelSettings::Instance();
    // Created before the table and the panel, because the panel shows its attempts and the table's
    // callbacks book into it without testing that it exists.
    _attempt.emplace(settings, settings.GetCountAttepmts());
    if (back)
        back->SetSpriteName(LevelCustomization::TableSprite());

    GameObject* parent = levelObject ? levelObject : &GetGameObject();
    GameObject& tableObject = GetWorld().CreateObject("GameLevel", parent);
    tableObject.GetTransform().SetLocalPosition({ 0, 0, 0 });
    GameLevel& table = tableObject.AddComponent<GameLevel>();
    _gameLevelBehaviour = Engine::RefTo(table);
    // The record is moved into the table, so from here on it is read back through GetLevelData.
    // Saving that copy, not the one the model gave, keeps what Init has settled in it. Without a
    // spawn object the cards start from the table object itself.
    table.Init(std::move(levelData), spawnCard ? *spawnCard : tableObject);
    if (model)
        model->SaveLevelData(table.GetLevelData());

    if (controlPanel) {
        controlPanel->InitDownPanel(
            table.GetLevelData().LevelType, [this](ChoiceType choice) { MadePlayerChoice(choice); });
        // The first callback leaves the level and the second one repeats it; Leave itself decides
        // whether the moment allows it.
        controlPanel->InitUpPanel(
            _attempt->Attempts(), PlayerLevel(), model && model->IsGenerateLevel(), [this] { Leave(false); },
            [this] { Leave(true); });
    }
}

void LevelBehaviour::Decorate()
{
    Economy::IEvent* event = Core::Game::Event();
    if (!event || !event->IsEvent())
        return;
    for (GameObject* object : eventNoneObjects)
        object->SetActive(false);
    // An event of another type still hides the plain objects above but shows no decorations of its
    // own.
    if (event->EventType() == Economy::EventType::Christmas)
        for (GameObject* object : eventChristmasObjects)
            object->SetActive(true);
}

void LevelBehaviour::OnSceneAnimationFinished()
{
    if (_dealStarted)
        return;
    // Set before the table is looked up, so a second call does nothing even when the first one
    // found no table.
    _dealStarted = true;
    // The back key does nothing in a level while no window is open.
    if (Core::BackButton* backButton = Core::BackButton::Instance())
        _backAction = backButton->EscapeActions.Push(GetLifetime().Token(), [] {});
    GameLevel* table = GetTable();
    if (!table)
        return;
    // The number is fixed before the deal and captured by value: a player of level 0 gets the
    // tutorial step "start_level_1".
    int shown = PlayerLevel() + 1;
    table->TryStartAnimation([shown] {
        if (Tutorial::ITutorialController* tutorial = Tutor())
            tutorial->Show(Engine::Str("start_level_", shown));
    });
}

void LevelBehaviour::MadePlayerChoice(ChoiceType choiceType)
{
    GameLevel* table = GetTable();
    if (_isAnimation || _isNonAction || !table || !table->IsReadyForChoice())
        return;
    // The verdict comes back at once, but here it only tells whether the prediction was accepted.
    // The coins wait for the first callback, when the card has been flipped, and the end test for
    // the second, when the table is idle again.
    auto verdict = table->TryPlayerChoice(
        choiceType, [this, choiceType](bool isTrue) { OnEnrollmentCoins(choiceType, isTrue); },
        [this, choiceType](bool isTrue, bool noCard) {
            // The end test comes first, so the tutorial hears of the finished card when the level
            // may already be won or lost. The table is fetched again because this runs long after
            // the choice.
            OnAnimationCardFinished(choiceType, isTrue, noCard);
            if (Tutorial::ITutorialController* tutorial = Tutor())
                if (GameLevel* played = GetTable())
                    tutorial->SetNextState(Engine::Str("animation_card_", played->OpenedCardCount(), "_complete"));
        });
    if (!verdict)
        return;
    if (Tutorial::ITutorialController* tutorial = Tutor())
        tutorial->SetNextState(Engine::Str("player_made_choice_", table->OpenedCardCount()));
}

void LevelBehaviour::OnEnrollmentCoins(ChoiceType choiceType, bool isTrue)
{
    // Must run before the end test of the same card, which reads the attempts changed here. With
    // one attempt left, a wrong prediction makes it 0 and the later test gives Lost.
    _attempt->Record(choiceType, isTrue);
    if (!isTrue && controlPanel)
        controlPanel->TryChangeAttempts(_attempt->Attempts());
}

// A wrong card goes straight to the end test. A right card with others left is tested too, and its
// coins then fly without holding up the play. A right last card is the one case where the end test
// waits for the coin animation.
void LevelBehaviour::OnAnimationCardFinished(ChoiceType choiceType, bool isTrue, bool noCard)
{
    if (_isNonAction)
        return;
    int coins = Level::LevelSettings::Instance().GetCountCoinsByChoiceType(choiceType);
    if (!isTrue) {
        OnAnimationControlPanelFinished(noCard);
        return;
    }
    if (!noCard) {
        OnAnimationControlPanelFinished(false);
        if (controlPanel)
            controlPanel->TryAnimationCoinReward(coins, nullptr);
        return;
    }
    // Blocks choices and, with the table empty, also Leave while the last coins fly, so the level
    // cannot be left between its last card and the win.
    _isAnimation = true;
    // With no card left the end test gives Won or Lost, never Playing. So _isNonAction is already
    // set when _isAnimation is cleared, and the panel stays closed without a gap.
    auto ended = [this] {
        OnAnimationControlPanelFinished(true);
        _isAnimation = false;
    };
    if (controlPanel)
        controlPanel->TryAnimationCoinReward(coins, ended);
    else
        ended();
}

void LevelBehaviour::OnAnimationControlPanelFinished(bool noCard)
{
    // The coin animation can end after WinNow or LoseNow has closed the level; this test keeps it
    // from being ended, and paid, a second time.
    if (_isNonAction)
        return;
    switch (_attempt->EndTest(noCard)) {
    case LevelAttemptOutcome::Lost:
        Lose();
        break;
    case LevelAttemptOutcome::Won:
        Win();
        break;
    case LevelAttemptOutcome::Playing:
        break;
    }
}

void LevelBehaviour::Leave(bool repeat)
{
    GameLevel* table = GetTable();
    // Before and during the deal too: the level has not begun, so it cannot be left yet.
    if ((table && (table->IsAnimation() || !table->IsDealt())) || (_isAnimation && table && table->IsNoCards())
        || _isNonAction)
        return;
    // Set before the model is asked to move, so a second tap or a card callback that still arrives
    // changes nothing.
    _isNonAction = true;
    Level::ILevel* model = Core::Game::Level();
    if (repeat) {
        if (model)
            model->RepeatLevel();
        else
            LoadScene(Core::StaticVariables::Level);
    } else {
        if (model)
            model->BackLevel();
        else
            LoadScene(Core::StaticVariables::Lobby);
    }
    OnLevelExit.Emit();
}

void LevelBehaviour::WinNow()
{
    if (!_isNonAction)
        Win();
}

void LevelBehaviour::LoseNow()
{
    if (!_isNonAction)
        Lose();
}

void LevelBehaviour::Win()
{
    // Set first, so nothing that follows can start another ending. The coins are paid before the
    // window opens and therefore do not depend on the button pressed there.
    _isNonAction = true;
    if (GameLevel* table = GetTable())
        table->SetStop(true);
    if (Level::ILevel* model = Core::Game::Level())
        model->WinLevel();
    int coins = _attempt->CountCoins();
    Economy::IPlayer* player = Core::Game::Player();
    // A refused payment is only logged; the window opens all the same and shows the level's coins.
    if (player && !player->ChangeCountCoins(coins))
        Engine::Log::Warning(Engine::Str("LevelBehaviour: the balance cannot take the level's ", coins, " coins"));

    WinWindow::Data data;
    // The balance is read anew at each call, since the double reward can raise it while the window
    // is open. The level's own sum is captured once and stays fixed.
    data.GetCountCoinsPlayer = [] {
        Economy::IPlayer* current = Core::Game::Player();
        return current ? current->Coins() : 0;
    };
    data.GetCountCoinsForLevel = [coins] { return coins; };
    data.GetCountCoinsForLevelAdvertise = [coins] { return coins; };
    data.IsAdvertiseAvailable = [] { return IsAdvertisementAvailable(AdvertisePlacement::Level_Win_DoubleReward); };
    data.OnAdvertise = [this](std::function<void(bool)> onComplete) { DoubleReward(std::move(onComplete)); };
    Zembra::Main::Windows::Options options { data };
    // Submit goes through the rating question, the advertisement and the gifts before the next
    // scene. Cancel skips the rating question and passes false, which leads to the lobby. Neither
    // path cares whether the advertisement was watched.
    options.ExecuteOnSubmitActionWindow = [this] {
        if (!TakeTransition())
            return;
        CheckRateUs([this] {
            PlayAdvertisement(
                AdvertisePlacement::Level_Win_Continue, [this](bool) { HandleTransitionAfterWinWindow(true); });
        });
    };
    options.ExecuteOnCancelActionWindow = [this] {
        if (!TakeTransition())
            return;
        PlayAdvertisement(
            AdvertisePlacement::Level_Win_Continue, [this](bool) { HandleTransitionAfterWinWindow(false); });
    };
    if (auto* windows = Zembra::Main::Windows::IWindowsManager::Instance())
        windows->ShowWindow(WinWindow::Name, std::move(options), 0, false);
}

void LevelBehaviour::DoubleReward(std::function<void(bool)> onComplete)
{
    PlayAdvertisement(
        AdvertisePlacement::Level_Win_DoubleReward, [this, onComplete = std::move(onComplete)](bool watched) {
            // Paid once, and only for a video watched to its end.
            if (watched && !_doubleRewardPaid) {
                // Set before the payment, so a refused one is not tried again. Win has already
                // paid the level's coins once: for a level of 30 this adds another 30, 60 in all.
                _doubleRewardPaid = true;
                if (Economy::IPlayer* player = Core::Game::Player();
                    player && !player->ChangeCountCoins(_attempt->CountCoins()))
                    Engine::Log::Warning("LevelBehaviour: the balance cannot take the double reward");
            }
            // The caller learns whether the video was watched, not whether coins were added.
            if (onComplete)
                onComplete(watched);
        });
}

void LevelBehaviour::Lose()
{
    _isNonAction = true;
    if (GameLevel* table = GetTable())
        table->SetStop(true);
    if (Level::ILevel* model = Core::Game::Level())
        model->LoseLevel();
    // Only shown in the window; nothing is added to the balance on a loss.
    int coins = _attempt->CountCoins();
    LoseWindow::Data data;
    data.GetCountCoinsForLevel = [coins] { return coins; };
    data.IsAdvertiseAvailable = [] { return IsAdvertisementAvailable(AdvertisePlacement::Level_Lose_Repeat_Skip); };
    data.OnAdvertise = [](std::function<void(bool)> onComplete) {
        PlayAdvertisement(AdvertisePlacement::Level_Lose_Repeat, std::move(onComplete));
    };
    // Closing this way repeats the level at once, while cancel below plays an advertisement and
    // then goes to the lobby whatever its result. Both ask TakeTransition first, so whichever
    // comes second does nothing.
    data.OnClose = [this] {
        if (!TakeTransition())
            return;
        if (Level::ILevel* model = Core::Game::Level())
            model->RepeatLevel();
        else
            LoadScene(Core::StaticVariables::Level);
    };
    Zembra::Main::Windows::Options options { data };
    options.ExecuteOnCancelActionWindow = [this] {
        if (!TakeTransition())
            return;
        PlayAdvertisement(AdvertisePlacement::Level_Exit, [](bool) {
            if (Level::ILevel* model = Core::Game::Level())
                model->GoToLobby();
            else
                LoadScene(Core::StaticVariables::Lobby);
        });
    };
    if (auto* windows = Zembra::Main::Windows::IWindowsManager::Instance())
        windows->ShowWindow(LoseWindow::Name, std::move(options), 0, false);
}

// Tests and sets in one call, so it must be asked only when the caller will really move on: a true
// answer uses up the scene's single transition.
bool LevelBehaviour::TakeTransition()
{
    if (_transitionTaken)
        return false;
    _transitionTaken = true;
    return true;
}

// The continuation runs in either case: at once when there is nothing to ask, otherwise after the
// rating window has reported, whatever the answer.
void LevelBehaviour::CheckRateUs(std::function<void()> then)
{
    Economy::IPlayer* player = Core::Game::Player();
    if (!player || !player->IsShowRateUs()) {
        then();
        return;
    }
    if (GameLevel* table = GetTable())
        table->SetStop(true);
    player->ShowRateUsWindow([this, then = std::move(then)](bool) {
        if (GameLevel* table = GetTable())
            table->SetStop(false);
        then();
    });
}

// Shows the due gifts one after another by calling itself after each granted one and asking for
// the list afresh. With two due, the third call finds the list empty and passes true on. If the
// very first is not granted, false is passed on.
void LevelBehaviour::CheckReward(bool shownBefore, std::function<void(bool)> then)
{
    Economy::IItems* items = Core::Game::Items();
    std::vector<Economy::CustomizationElement> due
        = items ? items->GetAvailableRewardItems() : std::vector<Economy::CustomizationElement> {};
    if (due.empty()) {
        then(shownBefore);
        return;
    }
    // A gift in the list proves that items is not null. The lambda is mutable because it moves the
    // continuation on into the next round.
    items->ShowReward(due.front(), [this, shownBefore, then = std::move(then)](Economy::RewardOutcome outcome) mutable {
        // A gift that cannot be shown would be offered again and again: the flow goes on.
        if (outcome != Economy::RewardOutcome::Granted) {
            then(shownBefore);
            return;
        }
        CheckReward(true, std::move(then));
    });
}

void LevelBehaviour::HandleTransitionAfterWinWindow(bool isSubmit)
{
    CheckReward(false, [isSubmit](bool giftShown) {
        Level::ILevel* model = Core::Game::Level();
        // The test is for equality, so the level alone forces the lobby just at 3: after submit
        // without a gift, a player of level 3 goes to the lobby and one of level 4 plays on.
        bool lobby = giftShown || !isSubmit || PlayerLevel() == FirstLobbyLevel;
        if (lobby) {
            if (model)
                model->GoToLobby();
            else
                LoadScene(Core::StaticVariables::Lobby);
        } else if (model) {
            model->PlayLevel();
        } else {
            LoadScene(Core::StaticVariables::Level);
        }
    });
}

void LevelBehaviour::Destroyed()
{
    // Zero means that no back action was pushed, as when the scene goes before its animation has
    // finished. The subscription is dropped too, because its callback holds this object.
    if (_backAction != 0)
        if (Core::BackButton* backButton = Core::BackButton::Instance())
            backButton->EscapeActions.Remove(_backAction);
    _sceneAnimationFinished.Reset();
}

}
