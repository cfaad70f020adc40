#pragma once
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/SceneRegistry.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WorldServices.h"
#include "engine/platform/Platform.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class IBackend;
class IWallClock;

// The hooks of a frame, in the order they run. Systems that are not components (tweens,
// animators, the window manager, layout) subscribe to the phase they belong to.
enum class FramePhase {
    Input, // after the frame's input events were recorded and focus notices sent
    Tick, // after the component updates: the core's per-frame and tick events
    Tweens, // after the routines stepped
    Animators, // after the tweens
    Windows, // window manager steps
    Render, // just before the backend draws the frame
    Presented, // after the backend showed the frame
};
inline constexpr int FramePhaseCount = 7;

// The running game: the scene tree, the active scene, the clocks, the screen and main
// camera, input, routines and the platform services. One frame (RunFrame) goes:
//
//   time advances -> a requested scene load applies -> input (focus, back key, pointers)
//   -> Start of new components -> Update of every component in creation order -> Tick hooks
//   -> routines -> Tweens, Animators, Windows, Render hooks -> backend presents -> Presented hooks
//
// Destruction is deferred to the safe point after each of those steps.
//
// The world owns its services (GetServices): the core, the models, the settings assets,
// the save store and the engine's slots. Static helpers (X::Instance()) reach those of the
// current world: the one whose frame or call is running, which RunFrame and a Scope set.
class World {
public:
    World(IBackend& backend, const IWallClock& wallClock, const Platform& platform);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Makes `world` the current one while alive; scopes nest, the innermost wins.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World& _world;
    };

    // The world whose frame or scoped call is running, or nullptr outside all of them.
    static World* Current() { return _current; }
    // The current world's services. Asking outside every world is a programmer mistake;
    // where mistakes only log, a registry of no world's stands in.
    static WorldServices& CurrentServices() { return Engine::CurrentServices(); }

    // The current world's service of type T, or nullptr (also outside every world).
    template <class T> static T* FindCurrent()
    {
        World* world = Current();
        return world ? world->_services.Find<T>() : nullptr;
    }

    WorldServices& GetServices() { return _services; }

    Time& GetTime() { return _time; }
    Screen& GetScreen() { return _screen; }
    Camera& GetMainCamera() { return _camera; }
    const Input& GetInput() const { return _input; }
    const Platform& GetPlatform() const { return _platform; }
    IBackend& GetBackend() { return _backend; }
    RoutineScheduler& GetRoutines() { return _routines; }
    SceneRegistry& GetScenes() { return _scenes; }
    TemplateRegistry& GetTemplates() { return _templates; }

    // --- Objects ---
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object built by the template of that name (under `parent`, or as a root);
    // nullptr and a warning when no template has the name.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    // Marks the object and its descendants destroyed at once (no more updates, routines or
    // guarded callbacks) and frees them at the next safe point, after their Disabled and
    // Destroyed hooks, parents before children.
    void Destroy(GameObject& object);
    const std::vector<GameObject*>& GetRootObjects() const { return _roots; }
    // The first live object with the name, in creation order, active or not.
    GameObject* FindObject(std::string_view name) const;
    template <class T> T* FindComponent(Search search = Search::ActiveOnly) const
    {
        for (Component* component : _components)
            if (T* found = Match<T>(component, search))
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents(Search search = Search::ActiveOnly) const
    {
        std::vector<T*> all;
        for (Component* component : _components)
            if (T* found = Match<T>(component, search))
                all.push_back(found);
        return all;
    }

    // --- Scenes ---
    // Asks for the scene to replace the current one at the start of the next frame:
    // every root object not marked to survive is destroyed, the scene's factory builds the
    // new objects and OnSceneLoaded is raised. An unknown name is refused with a warning
    // and the current scene stays. When asked twice before it applies, the last one wins.
    bool LoadScene(std::string_view name);
    // Empty before the first load.
    const std::string& GetActiveSceneName() const { return _activeScene; }
    Event<const std::string&> OnSceneLoaded;

    // --- Application ---
    bool HasFocus() const { return _hasFocus; }
    // Tells the active components (Quitting) and asks the program's loop to end.
    void Quit();
    bool IsQuitRequested() const { return _quitRequested; }

    // --- Frames ---
    Event<>& OnPhase(FramePhase phase) { return _phases[static_cast<int>(phase)]; }
    // Runs one frame of `realDelta` seconds. Calls from inside a frame are refused.
    void RunFrame(float realDelta);
    bool IsInFrame() const { return _inFrame; }
    std::size_t GetObjectCount() const { return _objects.size(); }

private:
    friend class GameObject;
    friend class Component;

    template <class T> static T* Match(Component* component, Search search)
    {
        if (!component || component->_freed || component->GetGameObject().IsDestroyed())
            return nullptr;
        if (search == Search::ActiveOnly && !component->GetGameObject().IsActiveInHierarchy())
            return nullptr;
        return dynamic_cast<T*>(component);
    }

    // Called by GameObject.
    void Register(Component& component);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void Refresh(Component& component);

    void ApplyPendingScene();
    void Dispatch(const InputEvent& event);
    void StartPending();
    void UpdateComponents();
    void RunPhase(FramePhase phase);
    void FlushDestroyed();
    void FreeSubtree(GameObject& root);
    template <class Hook> void Notify(const char* what, Hook hook);
    template <class F> void Guarded(Component& component, const char* what, F&& call);

    // The innermost scope's world; services are asked for often, so it is kept at hand
    // rather than read from the scope stack each time.
    static inline World* _current = nullptr;

    IBackend& _backend;
    // Declared first among the owned parts so it goes last: objects and systems torn down
    // before it may still reach their services.
    WorldServices _services;
    Platform _platform;
    Time _time;
    Screen _screen;
    Camera _camera { _screen };
    Input _input;
    RoutineScheduler _routines { _time };
    SceneRegistry _scenes { "scene" };
    TemplateRegistry _templates { "template" };

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _pendingDestroy;
    std::vector<InputEvent> _eventBuffer;
    std::array<Event<>, FramePhaseCount> _phases;
    std::optional<std::string> _pendingScene;
    std::string _activeScene;
    bool _hasFocus = true;
    bool _quitRequested = false;
    bool _inFrame = false;
};

}
