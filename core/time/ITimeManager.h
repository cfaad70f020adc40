#pragma once
#include "engine/Event.h"

#include <cstdint>
#include <string>

namespace MyGame::Components::Time {

// Named real-time countdowns ("events") and stopwatches ("watches") that survive restarts.
// A global-time one follows the wall clock, so it runs on while the game is closed; a
// local-time one counts only while the game runs. Durations are seconds.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;

    // Raised on every tick for each event that has run out, until its owner unregisters it.
    Engine::Event<const std::string&> OnEventEnd;

    // False when a live event has the ID. Nothing is flushed.
    virtual bool RegisterEvent(const std::string& id, std::int64_t seconds, bool isGlobalTime, bool isSave) = 0;
    // With force: every entry with the ID goes at once. Without: the live one goes on the next tick.
    virtual void UnRegisterEvent(const std::string& id, bool isForceRemove) = 0;
    virtual bool IsExistEvent(const std::string& id) const = 0;
    // Whole seconds left (a half rounds to the even neighbour), or -1 when no live event has the ID.
    virtual std::int64_t GetRemainingTimeEvent(const std::string& id) const = 0;
    // False when no live event has the ID or it has run out.
    virtual bool SetEventPause(const std::string& id, bool isPause) = 0;

    virtual bool RegisterWatch(const std::string& id, bool isGlobalTime, bool isSave) = 0;
    virtual void UnRegisterWatch(const std::string& id) = 0;
    virtual bool IsExistWatch(const std::string& id) const = 0;
    // Whole seconds (truncated) the watch has run, or -1 when no watch has the ID.
    virtual std::int64_t GetLastTimeWatch(const std::string& id) const = 0;
};

}
