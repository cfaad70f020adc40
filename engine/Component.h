#pragma once
#include "engine/Lifetime.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// Base of everything that lives on a scene object. The world calls the life-cycle hooks
// below, all on the main thread, never after the component is destroyed:
//
//   Created        right after AddComponent attached it (the object may be inactive)
//   Enabled        each time it becomes active and enabled (after Created when it is)
//   Start          once, before its first Update, in the first frame it is active and enabled
//   Update         every frame while active and enabled, in creation order
//   FocusLost / FocusRegained / Quitting   application notices, while active and enabled
//   Disabled       each time it stops being active and enabled (also before Destroyed)
//   Destroyed      once, at the safe point after its object was destroyed
//
// The component's Lifetime ends the moment its object is destroyed: routines and
// listeners bound to it stop at once, while the memory stays valid until the safe point,
// so a component may destroy its own object from inside any of its callbacks.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    World& GetWorld() const;
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    // A disabled component keeps its state and routines but gets no Start, Update or notices.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }
    const Lifetime& GetLifetime() const { return _lifetime; }

    // Runs a routine owned by this component: it ends when stopped or when the component is
    // destroyed. The first step runs at once, up to its first wait.
    RoutineHandle StartRoutine(RoutineStep step);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Created() { }
    virtual void Enabled() { }
    virtual void Start() { }
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void FocusLost() { }
    virtual void FocusRegained() { }
    virtual void Quitting() { }
    virtual void Disabled() { }
    virtual void Destroyed() { }

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    Lifetime _lifetime;
    bool _enabled = true;
    bool _started = false;
    // Whether Enabled was the last of Enabled/Disabled reported to the component.
    bool _reportedActive = false;
    bool _freed = false;
};

}
