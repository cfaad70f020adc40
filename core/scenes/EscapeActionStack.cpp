/*
 * Keeps escape actions in push order and sweeps out entries of destroyed owners before a push,
 * removal, count or run, so the back of the vector is a live entry.
 */
#include "core/scenes/EscapeActionStack.h"

#include <algorithm>

namespace MyGame::Core {

EscapeActionId EscapeActionStack::Push(const Engine::LifetimeToken& owner, std::function<void()> action)
{
    if (!action)
        return 0;
    Purge();
    // Ids start at 1 and count up, so a removed entry's id is not handed to a later one and 0
    // stays free for the refusal above.
    EscapeActionId id = _nextId++;
    _entries.push_back({ id, owner, std::move(action) });
    return id;
}

bool EscapeActionStack::Remove(EscapeActionId id)
{
    Purge();
    auto found = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& entry) { return entry.id == id; });
    if (found == _entries.end())
        return false;
    _entries.erase(found);
    return true;
}

std::size_t EscapeActionStack::Count() const
{
    Purge();
    return _entries.size();
}

bool EscapeActionStack::RunTop()
{
    Purge();
    if (_entries.empty())
        return false;
    // A copy: the action may remove its own entry or push others while it runs.
    std::function<void()> action = _entries.back().action;
    action();
    return true;
}

void EscapeActionStack::Purge() const
{
    std::erase_if(_entries, [](const Entry& entry) { return entry.owner.IsBound() && !entry.owner.IsAlive(); });
}

}
