#pragma once
#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// The log lines on their way to the console: any thread pushes, the main thread takes them
// each frame. Bounded, so a thread that logs in a loop cannot grow it without end: past the
// capacity the oldest lines go first and are counted.
class LogConsoleQueue {
public:
    static constexpr std::size_t DefaultCapacity = 1000;

    struct Entry {
        LogLevel level = LogLevel::Info;
        std::string text;
    };

    explicit LogConsoleQueue(std::size_t capacity = DefaultCapacity);

    void Push(LogLevel level, std::string_view text);
    // Moves the waiting lines to the end of `into`, oldest first, and keeps `into` within the
    // capacity as well (its oldest lines go, counted as dropped).
    void TakeInto(std::deque<Entry>& into);
    // Lines lost to the bound since the queue was made.
    std::uint64_t GetDropped() const;
    std::size_t GetCapacity() const { return _capacity; }

private:
    const std::size_t _capacity;
    mutable std::mutex _mutex;
    std::deque<Entry> _waiting;
    std::uint64_t _dropped = 0;
};

}
