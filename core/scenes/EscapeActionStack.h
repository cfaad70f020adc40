#pragma once
#include "engine/Lifetime.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace MyGame::Core {

// Names one entry of an EscapeActionStack, for its owner to remove it; 0 names nothing.
using EscapeActionId = std::uint64_t;

// The back key's stack of escape actions; the last one pushed is the top. Windows push
// their close action when shown and remove it when closed, a scene pushes its own, the
// loader puts the quit at the bottom. An entry tagged with its owner's lifetime leaves
// the stack when the owner is destroyed, so an owner that forgets to remove it never
// leaves a callback into freed memory behind.
class EscapeActionStack {
public:
    // Pushes an action that stays until removed, or until `owner` is destroyed when the
    // token is bound to one. An empty action is refused (returns 0).
    EscapeActionId Push(const Engine::LifetimeToken& owner, std::function<void()> action);
    // Pushes an action without an owner: it stays until removed or the stack is emptied.
    EscapeActionId Push(std::function<void()> action) { return Push(Engine::LifetimeToken(), std::move(action)); }
    // False when no entry has the id (removed already, or its owner is gone).
    bool Remove(EscapeActionId id);
    void Clear() { _entries.clear(); }

    // Live entries only.
    std::size_t Count() const;
    bool IsEmpty() const { return Count() == 0; }
    // Runs the top live action and leaves the stack as it is (the action's owner removes
    // its entry when done); false when the stack is empty.
    bool RunTop();

private:
    struct Entry {
        EscapeActionId id = 0;
        Engine::LifetimeToken owner;
        std::function<void()> action;
    };
    // Drops the entries whose owner is gone.
    void Purge() const;

    mutable std::vector<Entry> _entries;
    EscapeActionId _nextId = 1;
};

}
