/*
 * Joins the game's layers into one program and carries the player from the logo to the lobby.
 * InstallGame sets up the layers and registers scene builders by name; a builder runs when its
 * scene is loaded. The loader's builder puts a StartUpSequence on the logo screen, which waits for
 * the core, plays the logo, loads the models and then asks the scene manager for the lobby. The
 * level's builder adds a back-key entry that leads to the lobby again.
 */
#include "app/GameScenes.h"

#include "core/markers/AnimStopAction.h"
#include "core/registry/GameCore.h"
#include "core/scenes/BackButton.h"
#include "core/scenes/ISceneLoaderManager.h"
#include "core/scenes/SceneLoading.h"
#include "core/scenes/StaticVariables.h"
#include "core/update/MUpdateGame.h"
#include "core/utilities/MyBehaviour.h"
#include "devtools/DemoTable.h"
#include "devtools/DevToolsInstaller.h"
#include "economy/AdvertisingInstaller.h"
#include "economy/EconomyModels.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "levels/LevelModels.h"
#include "lobby/LobbyScene.h"
#include "services/AudioManager.h"
#include "services/ServicesInstaller.h"
#include "services/StringsManager.h"
#include "tutorial/TutorialInstaller.h"
#include "windows/WindowsInstaller.h"

namespace MyGame::App {

namespace {

using Core::StaticVariables;

// Does nothing while there is no scene manager, so the delayed action and the back-key entry can
// call it without a check.
void LoadScene(const char* scene)
{
    if (Core::ISceneLoaderManager* scenes = Core::ISceneLoaderManager::Instance())
        scenes->LoadScene(scene);
}

// The start-up scene as far as it exists: makes the core, shows the logo (with its sound at
// the logo's mark), loads the main components and the models, puts the quit at the bottom of
// the back key's stack and opens the lobby 1.5 s later. After a restart the core has started
// already, so it runs the per-start steps itself.
class StartUpSequence : public Core::MyBehaviour {
public:
    // Counted from the end of loading, not of the logo: if the logo ends at 3.0 s and the two load
    // calls take 0.4 s, the lobby is asked for at about 4.9 s.
    static constexpr float CompletionDelay = 1.5f;

protected:
    // Start fetches the core through Instance, so it has to be made in this earlier step.
    void Created() override { Core::GameCore::Create(); }
    void Start() override
    {
        Core::GameCore* core = Core::GameCore::Instance();
        if (!core)
            return;
        if (core->HasStarted()) {
            core->StartStringsAndSettings();
            PlayLogo();
        } else {
            _coreStarted = core->OnStart.Add([this] {
                _coreStarted.Reset();
                PlayLogo();
            });
        }
    }

private:
    // LoadGame follows at the animation's end, or at once where the relay or the animator is
    // missing, so a screen without the animation still reaches the lobby.
    void PlayLogo()
    {
        auto* relay = GetGameObject().GetComponent<Core::AnimStopAction>();
        auto* animator = GetGameObject().GetComponent<Engine::Animator>();
        if (!relay || !animator) {
            LoadGame();
            return;
        }
        _logoMark = relay->OnAnimAction1.Add([this] {
            _logoMark.Reset();
            if (Services::AudioManager* audio = Services::AudioManager::Instance())
                audio->PlaySound("audio_logo");
        });
        _logoEnd = relay->OnAnimComplete.Add([this] {
            _logoEnd.Reset();
            LoadGame();
        });
        // Played last, so both listeners are in place before the animation can raise its mark or
        // its end. A missed end would leave the game on the logo, since nothing else here calls
        // LoadGame.
        animator->Play("LogoTrellaShow");
    }

    void LoadGame()
    {
        Core::GameCore& core = *Core::GameCore::Instance();
        core.LoadMainComponents();
        core.LoadComponents();
        Core::GameCore::Log("Loader is ready!");
        // The action captures nothing and looks up each manager when the delay is over; a missing
        // one skips only its own step.
        DoActionAfterDelay(CompletionDelay, [] {
            if (Services::AudioManager* audio = Services::AudioManager::Instance())
                audio->PlayMusic("music_main");
            if (Core::BackButton* back = Core::BackButton::Instance())
                back->EscapeActions.Push(Core::GameCore::ExitGame);
            LoadScene(StaticVariables::Lobby);
        });
    }

    // Handles of one-shot listeners. They are members so that each callback can reach its own
    // handle and reset it, which keeps a second raise from playing the logo or loading the game
    // again.
    Engine::Subscription _coreStarted;
    Engine::Subscription _logoMark;
    Engine::Subscription _logoEnd;
};

Engine::GameObject& MakeBackdrop(Engine::World& world, const char* name)
{
    Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(world, name);
    Engine::Image& felt = Engine::Widgets::CreateImage(canvas, "Background", "tables/table_green", { 100, 100 });
    felt.SetType(Engine::Image::Type::Tiled);
    felt.GetRectTransform()->Stretch();
    Engine::Image& vignette = Engine::Widgets::CreateImage(canvas, "Vignette", "tables/vignette", { 100, 100 });
    vignette.GetRectTransform()->Stretch();
    // The vignette is stretched over the canvas, so as a raycast target it could take pointer hits
    // meant for what lies beneath it.
    vignette.SetRaycastTarget(false);
    return canvas;
}

void BuildLoader(Engine::World& world)
{
    Engine::GameObject& canvas = MakeBackdrop(world, "LoaderCanvas");
    Engine::GameObject& screen = Engine::Widgets::CreateElement(canvas, "LogoScreen");
    screen.GetComponent<Engine::RectTransform>()->Stretch();
    Engine::Image& logo = Engine::Widgets::CreateImage(screen, "Logo", "logo/logo", { 900, 360 });
    logo.SetPreserveAspect(true);
    logo.SetAlpha(0);
    // The three components share one object because PlayLogo looks for the relay and the animator
    // on its own object. The sequence is added last, when the other two are already there.
    screen.AddComponent<Engine::Animator>("Logo");
    screen.AddComponent<Core::AnimStopAction>();
    screen.AddComponent<StartUpSequence>();
}

void BuildLevel(Engine::World& world)
{
    DevTools::DemoTable::Build(world);
    // The level's own escape action: back to the lobby; it leaves with the scene.
    Engine::GameObject& flow = world.CreateObject("LevelBack");
    if (Core::BackButton* back = Core::BackButton::Instance())
        back->EscapeActions.Push(flow.GetLifetime().Token(), [] { LoadScene(StaticVariables::Lobby); });
}

}

void InstallGame(Engine::World& world)
{
    Services::InstallServices();
    Core::InstallUpdateGame();
    Level::InstallModels();
    Economy::InstallModels();
    Economy::InstallAdvertising();
    Tutorial::InstallTutorial();
    // The loading screen gets a lookup function instead of finished text, so a key is resolved
    // when the function is called.
    Core::InstallSceneLoading(world, [](const std::string& key) { return Services::StringsManager::Get(key); });
    Zembra::Main::Windows::InstallWindows(world);
    Lobby::InstallLobby(world);
#ifdef TURNUP_DEV_TOOLS
    Devtools::InstallDevTools(world);
#endif
    Engine::SceneRegistry& scenes = world.GetScenes();
    // The names must be the ones later passed to LoadScene; main loads the Loader scene soon after
    // this call.
    scenes.Register(StaticVariables::Loader, BuildLoader);
    scenes.Register(StaticVariables::Level, BuildLevel);
    DevTools::DemoTable::Register(world);
}

}
