#pragma once

namespace MyGame::Core {

// A lazily created, process-wide component that a restart of the game tears down. The core
// calls PrepareClear on every registered component before it calls Clear on any of them.
class IDependentComponent {
public:
    virtual ~IDependentComponent() = default;
    // Unsubscribes from other components' events.
    virtual void PrepareClear() = 0;
    // Drops the process-wide instance, so the next use makes a fresh one.
    virtual void Clear() = 0;
};

}
