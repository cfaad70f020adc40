/*
 * Runs the game frame by frame and owns its object tree. RunFrame opens a Scope, so static service
 * lookups reach this world, then takes scene loading, input, starts, updates, routines and the
 * phase events in a fixed order. Destroy only marks and queues objects; FlushDestroyed later runs
 * their hooks and releases the memory, so pointers in use stay valid until the next flush.
 * Component hooks go through Guarded, which logs a standard exception and lets the rest go on.
 * `_objects` holds ownership, while the other object and component lists are plain pointers that
 * must be pruned first.
 */
#include "engine/World.h"

#include "engine/Assert.h"
#include "engine/Backend.h"
#include "engine/Log.h"

#include <algorithm>
#include <exception>

namespace Engine {

namespace {
// The worlds whose frames or scoped calls are running, innermost last.
std::vector<World*>& CurrentWorlds()
{
    static std::vector<World*> worlds;
    return worlds;
}

// Destroyed hooks may make new objects while the world shuts down; this bounds the rounds.
constexpr int MaxTeardownRounds = 64;
}

// The backend is held by reference, so it must outlive the world's frames.
World::World(IBackend& backend, const IWallClock& wallClock, const Platform& platform)
    : _backend(backend)
    , _platform(platform)
    , _time(wallClock)
{
}

// The two current pointers mirror the top of the stack and must change together with it.
World::Scope::Scope(World& world)
    : _world(world)
{
    CurrentWorlds().push_back(&world);
    _current = &world;
    Detail::currentServices = &world._services;
}

World::Scope::~Scope()
{
    // Scopes end in reverse order in practice; erasing the innermost entry of this world
    // keeps the stack right even when they do not.
    auto& worlds = CurrentWorlds();
    // The search runs from the innermost entry, and next(found).base() is the forward iterator to
    // that same entry. With worlds A, B, A, closing a scope of A removes the last one and leaves B
    // current.
    auto found = std::find(worlds.rbegin(), worlds.rend(), &_world);
    if (found != worlds.rend())
        worlds.erase(std::next(found).base());
    _current = worlds.empty() ? nullptr : worlds.back();
    Detail::currentServices = _current ? &_current->_services : nullptr;
}

World::~World()
{
    // Destroyed hooks and the services' destructors reach this world's services.
    Scope teardown(*this);
    for (int round = 0; round < MaxTeardownRounds && !_roots.empty(); ++round) {
        auto roots = _roots;
        for (GameObject* root : roots)
            Destroy(*root);
        // The hooks run here, not in Destroy, so new roots can appear by the time the loop checks
        // again.
        FlushDestroyed();
    }
    if (!_roots.empty())
        Log::Error(Str("world teardown: objects kept making objects while being destroyed; ", _roots.size(),
            " freed without their Destroyed hooks"));
    // The plain pointers go before the objects they point to. The services go last, and are
    // cleared here rather than by their own destructor so that this happens while the teardown
    // scope is open.
    _components.clear();
    _roots.clear();
    _objects.clear();
    _services.Clear();
    // The teardown scope above accounts for one entry, so only a second one means that another
    // scope is open.
    if (std::count(CurrentWorlds().begin(), CurrentWorlds().end(), this) > 1)
        TURNUP_MISUSE("World: destroyed while a Scope of it is still open");
}

WorldServices& Detail::ServicesOfNoWorld()
{
    TURNUP_MISUSE("a world's service was asked for outside every world's frame or call (open a World::Scope)");
    static WorldServices detached;
    return detached;
}

template <class F> void World::Guarded(Component& component, const char* what, F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(Str(component.GetGameObject().GetName(), ": ", what, " failed: ", error.what()));
    }
}

GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    auto made = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *made;
    _objects.push_back(std::move(made));
    if (parent && parent->IsDestroyed()) {
        // The caller still gets an object to fill; it goes at the same safe point.
        Log::Warning(
            Str(object.GetName(), ": created under the destroyed object ", parent->GetName(), "; destroyed with it"));
        // It becomes a root of its own because the parent's subtree has already been marked;
        // Destroy then queues it separately.
        AddRoot(object);
        Destroy(object);
    } else if (parent) {
        object._parent = parent;
        parent->_children.push_back(&object);
    } else {
        AddRoot(object);
    }
    return object;
}

GameObject* World::Instantiate(std::string_view templateName, GameObject* parent)
{
    const TemplateFactory* factory = _templates.Find(templateName);
    if (!factory) {
        Log::Warning(Str("Instantiate: no template named '", templateName, "'"));
        return nullptr;
    }
    // The object exists before its template runs, so a template that throws leaves a partly built
    // object, which is still returned.
    GameObject& object = CreateObject(std::string(templateName), parent);
    try {
        (*factory)(object);
    } catch (const std::exception& error) {
        Log::Error(Str("Instantiate '", templateName, "': the template failed: ", error.what()));
    }
    return &object;
}

void World::Destroy(GameObject& object)
{
    if (object._destroyed)
        return;
    // Marks the subtree with an explicit stack instead of recursion. Descendants already destroyed
    // are skipped, since they were marked by an earlier call.
    std::vector<GameObject*> stack { &object };
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->_destroyed = true;
        current->_lifetime.Kill();
        for (auto& component : current->_components) {
            component->_lifetime.Kill();
            _routines.StopOwnedBy(component.get());
        }
        for (GameObject* child : current->_children)
            if (!child->_destroyed)
                stack.push_back(child);
    }
    // Only the top object is queued, because FreeSubtree collects its descendants.
    _pendingDestroy.push_back(&object);
}

GameObject* World::FindObject(std::string_view name) const
{
    // Destroyed objects stay in the list until the next flush, so they have to be passed over
    // here.
    for (const auto& object : _objects)
        if (!object->_destroyed && object->GetName() == name)
            return object.get();
    return nullptr;
}

bool World::LoadScene(std::string_view name)
{
    if (!_scenes.Has(name)) {
        Log::Warning(Str("LoadScene: no scene named '", name, "' is registered; stayed in '", _activeScene, "'"));
        return false;
    }
    _pendingScene = std::string(name);
    return true;
}

void World::ApplyPendingScene()
{
    if (!_pendingScene)
        return;
    // The request is taken out and reset before any hook or factory runs, so a LoadScene made by
    // one of them is kept for the next frame.
    std::string name = std::move(*_pendingScene);
    _pendingScene.reset();
    auto roots = _roots;
    for (GameObject* root : roots)
        if (!root->SurvivesSceneLoads())
            Destroy(*root);
    // The old objects' hooks finish while the old scene name is still active, and before the
    // factory adds anything.
    FlushDestroyed();
    _activeScene = name;
    if (const SceneFactory* factory = _scenes.Find(name)) {
        try {
            (*factory)(*this);
        } catch (const std::exception& error) {
            Log::Error(Str("scene '", name, "' failed to build: ", error.what()));
        }
    }
    // Removes what the factory itself destroyed before the listeners hear of the new scene.
    FlushDestroyed();
    OnSceneLoaded.Emit(_activeScene);
}

void World::Quit()
{
    if (_quitRequested)
        return;
    // Set before the notice, so a Quitting hook that calls Quit returns at once instead of
    // notifying again.
    _quitRequested = true;
    Notify("Quitting", [](Component& component) { component.Quitting(); });
}

void World::RunFrame(float realDelta)
{
    if (_inFrame) {
        TURNUP_MISUSE("World::RunFrame: called from inside a frame; ignored");
        return;
    }
    Scope frame(*this);
    _inFrame = true;
    _time.BeginFrame(realDelta);
    // The shape is open for this one screen update only when a scene load is about to apply, and
    // closed again before the new scene is built.
    _screen.SetShapeOpen(_pendingScene.has_value());
    _backend.UpdateScreen(_screen);
    _screen.SetShapeOpen(false);
    ApplyPendingScene();

    _input.BeginFrame();
    _eventBuffer.clear();
    _backend.PollInput(_eventBuffer);
    // The log console gets the events before any of them is recorded or dispatched.
    if (_platform.logConsole)
        _platform.logConsole->FilterInput(_screen, _eventBuffer);
    for (const InputEvent& event : _eventBuffer)
        Dispatch(event);
    RunPhase(FramePhase::Input);

    StartPending();
    UpdateComponents();
    FlushDestroyed();
    RunPhase(FramePhase::Tick);

    _routines.Step();
    FlushDestroyed();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animators);
    RunPhase(FramePhase::Windows);
    RunPhase(FramePhase::Render);
    _backend.Present(*this);
    RunPhase(FramePhase::Presented);
    _inFrame = false;
}

void World::Dispatch(const InputEvent& event)
{
    // Recorded first, so hooks run by this event find the input state already up to date.
    _input.Record(event);
    switch (event.type) {
    case InputEventType::FocusLost:
        // Only a change of focus is announced: two FocusLost events in a row send one notice.
        if (_hasFocus) {
            _hasFocus = false;
            Notify("FocusLost", [](Component& component) { component.FocusLost(); });
        }
        break;
    case InputEventType::FocusRegained:
        if (!_hasFocus) {
            _hasFocus = true;
            Notify("FocusRegained", [](Component& component) { component.FocusRegained(); });
        }
        break;
    case InputEventType::Quit:
        Quit();
        break;
    default:
        break;
    }
}

template <class Hook> void World::Notify(const char* what, Hook hook)
{
    // Components added by a hook did not exist when the notice came; they miss it.
    for (std::size_t i = 0, count = _components.size(); i < count; ++i) {
        // Read by index because a hook may add components, and a growing vector would invalidate
        // iterators.
        Component* component = _components[i];
        if (component && component->IsActiveAndEnabled())
            Guarded(*component, what, [&] { hook(*component); });
    }
}

void World::StartPending()
{
    // Components made by a Start hook start in the same pass, before their first Update.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        // Inactive components stay in the list and are tried again each frame until they can
        // start.
        if (!component || component->_started || !component->IsActiveAndEnabled())
            continue;
        // Set before the hook runs, so a Start that throws is logged once, not retried, and the
        // component still gets its updates.
        component->_started = true;
        _pendingStart[i] = nullptr;
        Guarded(*component, "Start", [&] { component->Start(); });
    }
    std::erase_if(_pendingStart, [](Component* component) { return !component || component->_started; });
}

void World::UpdateComponents()
{
    // Read once, so every component in the pass gets the same delta.
    float delta = _time.GetDeltaTime();
    // Components added during this pass have not started; they update from the next frame.
    for (std::size_t i = 0, count = _components.size(); i < count; ++i) {
        Component* component = _components[i];
        if (component && component->_started && component->IsActiveAndEnabled())
            Guarded(*component, "Update", [&] { component->Update(delta); });
    }
}

void World::RunPhase(FramePhase phase)
{
    OnPhase(phase).Emit();
    // What one phase's listeners destroy is gone before the next phase: an object ended in Tweens
    // is not there for Animators.
    FlushDestroyed();
}

void World::Register(Component& component)
{
    // Added to an object that is already going: nothing may outlive the safe point.
    if (component.GetGameObject().IsDestroyed())
        component._lifetime.Kill();
    // Listed before its Created hook runs, so the hook can already find the component by a search.
    // Start waits for StartPending, while Enabled can follow at once through Refresh.
    _components.push_back(&component);
    _pendingStart.push_back(&component);
    Guarded(component, "Created", [&] { component.Created(); });
    Refresh(component);
}

void World::Refresh(Component& component)
{
    bool active = component.IsActiveAndEnabled();
    if (active == component._reportedActive)
        return;
    // Stored before the hook, which may change the active state itself. If Enabled turns the
    // component off, a nested Refresh then sees the difference and runs Disabled.
    component._reportedActive = active;
    if (active)
        Guarded(component, "Enabled", [&] { component.Enabled(); });
    else
        Guarded(component, "Disabled", [&] { component.Disabled(); });
}

void World::AddRoot(GameObject& object)
{
    _roots.push_back(&object);
}

void World::RemoveRoot(GameObject& object)
{
    // Keeps the order of the other roots and does nothing when the object is not among them.
    std::erase(_roots, &object);
}

void World::FreeSubtree(GameObject& root)
{
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack { &root };
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        subtree.push_back(current);
        // Children are pushed in reverse so that the first one is popped first. With A holding B
        // and C, and B holding D, the order is A, B, D, C.
        for (auto it = current->_children.rbegin(); it != current->_children.rend(); ++it)
            stack.push_back(*it);
    }
    // Every Disabled hook in the subtree runs before the first Destroyed hook, so the objects are
    // still whole when they are told. The index loops allow a hook to add components.
    for (GameObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._reportedActive) {
                component._reportedActive = false;
                Guarded(component, "Disabled", [&] { component.Disabled(); });
            }
        }
    for (GameObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            Guarded(component, "Destroyed", [&] { component.Destroyed(); });
            component._freed = true;
        }
    // Only the top needs detaching; the links inside the subtree go with it.
    root.DetachFromParent();
    for (GameObject* object : subtree)
        object->_freed = true;
}

void World::FlushDestroyed()
{
    if (_pendingDestroy.empty())
        return;
    // Hooks may destroy further objects, so this repeats until the queue stays empty. Moving the
    // batch out lets them add to the queue without disturbing the loop over it.
    while (!_pendingDestroy.empty()) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (GameObject* object : batch)
            if (!object->_freed)
                FreeSubtree(*object);
    }
    // The component lists are pruned before `_objects`, because this test reads each component,
    // and erasing the objects releases them.
    auto freed = [](Component* component) { return !component || component->_freed; };
    std::erase_if(_components, freed);
    std::erase_if(_pendingStart, freed);
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object->_freed; });
}

}
