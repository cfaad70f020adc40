/*
 * Carries a scene move through a chain of callbacks. LoadScene sets _isLoading and shows the
 * screen; once covered, SaveAndLoad saves and asks the world for the scene. The world's arrival
 * event starts a delay, after which EndLoading hides the screen and FinishMove clears the flag.
 * Without a loading screen the same steps run with no animation to wait for.
 */
#include "core/scenes/SceneLoaderManager.h"

#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/scenes/SceneLoaderObject.h"
#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace MyGame::Core {

ISceneLoaderManager* ISceneLoaderManager::Instance()
{
    return Engine::World::FindCurrent<ISceneLoaderManager>();
}

void ISceneLoaderManager::SetInstance(Engine::World& world, ISceneLoaderManager* manager)
{
    world.GetServices().Lend(manager);
}

std::string ISceneLoaderManager::CurrentSceneName()
{
    Engine::World* world = Engine::World::Current();
    return world ? world->GetActiveSceneName() : std::string();
}

void SceneLoaderManager::Created()
{
    if (auto* live = GetWorld().GetServices().Find<ISceneLoaderManager>(); live && live != this)
        TURNUP_MISUSE(Engine::Str("SceneLoaderManager on ", GetGameObject().GetName(),
            ": a scene manager lives already; this one takes its place"));
    SetInstance(GetWorld(), this);
    // The arrival event and the delayed uncovering are handled here after the old scene is gone,
    // so this object must outlast it.
    GetGameObject().SetSurvivesSceneLoads();
    GetWorld().OnSceneLoaded.Add(GetLifetime().Token(), [this](const std::string& scene) { AfterSceneLoaded(scene); });
}

void SceneLoaderManager::Destroyed()
{
    // Another manager may have taken the place in Created; withdrawing only our own entry leaves
    // that one published.
    if (GetWorld().GetServices().Find<ISceneLoaderManager>() == this)
        SetInstance(GetWorld(), nullptr);
}

bool SceneLoaderManager::LoadScene(const std::string& name)
{
    Engine::World& world = GetWorld();
    if (_isLoading) {
        Engine::Log::Warning(
            Engine::Str("SceneLoaderManager: a scene change is under way; the request for '", name, "' is ignored"));
        return false;
    }
    if (!world.GetScenes().Has(name)) {
        Engine::Log::Warning(Engine::Str("SceneLoaderManager: no scene named '", name, "' is registered; stayed in '",
            world.GetActiveSceneName(), "'"));
        return false;
    }
    // Set before the event, so a listener that calls LoadScene from it is refused instead of
    // starting a nested move.
    _isLoading = true;
    OnSceneLoadStarted.Emit(name);
    // Read while the old scene is still active: a move from 'A' to 'B' stores 'A'.
    _previousSceneName = world.GetActiveSceneName();

    _screen.Reset();
    Engine::GameObject* screen = world.GetTemplates().Has(PrefabName) ? world.Instantiate(PrefabName) : nullptr;
    if (screen) {
        screen->SetSurvivesSceneLoads();
        _screen = Engine::RefTo(*screen);
    }
    SceneLoaderObject* loader = Screen();
    if (!loader) {
        Engine::Log::Warning(Engine::Str("SceneLoaderManager: no loading screen (template '", PrefabName,
            "' with a SceneLoaderObject); '", name, "' is loaded uncovered"));
        SaveAndLoad(name);
        return true;
    }
    // The step runs later, when this manager may be destroyed, so the token is checked before any
    // member is touched.
    loader->Show([this, alive = GetLifetime().Token(), name] {
        if (alive.IsAlive())
            SaveAndLoad(name);
    });
    return true;
}

void SceneLoaderManager::SaveAndLoad(const std::string& name)
{
    if (GameCore* core = GameCore::Instance())
        core->Save(true);
    else
        SaveDB::WriteToDB();
    // A refused load brings no arrival event; without this call _isLoading would stay set and
    // later requests would be turned away.
    if (!GetWorld().LoadScene(name))
        EndLoading(); // The scene went away meanwhile (the world warned): uncover where we are.
}

void SceneLoaderManager::AfterSceneLoaded(const std::string& scene)
{
    OnSceneLoaded.Emit(scene);
    // The uncovering waits for the last of several arrivals.
    _endLoading.Stop();
    // With arrivals at 0 s and 0.3 s, the first timer is stopped and the uncovering starts at 0.8
    // s.
    _endLoading = DoActionAfterDelay(LOADING_DELAY, [this] { EndLoading(); });
}

void SceneLoaderManager::EndLoading()
{
    std::string scene = GetWorld().GetActiveSceneName();
    OnSceneBeforeAnimation.Emit(scene);
    SceneLoaderObject* loader = Screen();
    if (!loader) {
        FinishMove(scene);
        return;
    }
    loader->Hide([this, alive = GetLifetime().Token(), scene] {
        if (alive.IsAlive())
            FinishMove(scene);
    });
}

void SceneLoaderManager::FinishMove(const std::string& scene)
{
    // Cleared first, so a listener of the last event may start the next move.
    _isLoading = false;
    // Taken out before the event: a listener that starts the next move puts a new screen into
    // _screen, and the destroy below must hit the old one.
    Engine::GameObject* screen = _screen.Get();
    _screen.Reset();
    OnSceneAnimationFinished.Emit(scene);
    if (screen)
        screen->Destroy();
}

SceneLoaderObject* SceneLoaderManager::Screen() const
{
    Engine::GameObject* screen = _screen.Get();
    return screen ? screen->GetComponentInChildren<SceneLoaderObject>(Engine::Search::IncludeInactive) : nullptr;
}

}
