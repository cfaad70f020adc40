/*
 * Hands log lines from the pushing threads to one consumer, with a mutex guarding the waiting
 * lines and the drop count.
 */
#include "engine/debug/LogConsoleQueue.h"

#include <algorithm>

namespace Engine {

// At least 1, so a full queue has a line for Push to remove.
LogConsoleQueue::LogConsoleQueue(std::size_t capacity)
    : _capacity(std::max<std::size_t>(capacity, 1))
{
}

void LogConsoleQueue::Push(LogLevel level, std::string_view text)
{
    std::lock_guard lock(_mutex);
    if (_waiting.size() == _capacity) {
        _waiting.pop_front();
        ++_dropped;
    }
    _waiting.push_back({ level, std::string(text) });
}

void LogConsoleQueue::TakeInto(std::deque<Entry>& into)
{
    // Swapping keeps the lock short; the strings are moved after it is released.
    std::deque<Entry> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_waiting);
    }
    for (Entry& entry : taken)
        into.push_back(std::move(entry));
    // With capacity 1000, 900 lines held and 300 taken, the oldest 200 go.
    std::size_t excess = into.size() > _capacity ? into.size() - _capacity : 0;
    if (excess == 0)
        return;
    into.erase(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(excess));
    std::lock_guard lock(_mutex);
    _dropped += excess;
}

std::uint64_t LogConsoleQueue::GetDropped() const
{
    std::lock_guard lock(_mutex);
    return _dropped;
}

}
