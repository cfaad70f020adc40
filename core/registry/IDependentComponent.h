#pragma once
#include "engine/Lifetime.h"

namespace MyGame::Core {

// A lazily created component that a restart of the game tears down. The core calls
// PrepareClear on every registered component before it calls Clear on any of them. The
// core holds it through its life token, so one that is gone leaves the list by itself.
class IDependentComponent {
public:
    virtual ~IDependentComponent() = default;
    // Unsubscribes from other components' events.
    virtual void PrepareClear() = 0;
    // Drops the world's instance, so the next use makes a fresh one.
    virtual void Clear() = 0;

    Engine::LifetimeToken GetDependentToken() const { return _dependentLife.Token(); }

private:
    Engine::Lifetime _dependentLife;
};

}
