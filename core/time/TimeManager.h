#pragma once
#include "core/saves/SaveComponent.h"
#include "core/time/ITimeManager.h"
#include "core/time/Ticks.h"
#include "core/time/TimeState.h"
#include "engine/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class IWallClock;
}

namespace MyGame::Components::Time {

enum class StateEvent { Active = 0, Completed = 1, ReadyToRemove = 2, Paused = 3 };
enum class StateWatch { Active = 0, Paused = 1 };

// The timer service, stored under "time". Events count down on the core's quarter-second
// tick while the game has focus; on a return from the background global-time events are
// realigned with the wall clock. The stored moments are outside input: a text that is not
// a moment rebuilds its event as run out (so its owner hears OnEventEnd) and its watch
// from now, and a wall clock set back never leaves an event more than its full length.
class TimeManager final : public Core::SaveComponent<TimeState>, public ITimeManager {
public:
    // Reads `clock`, or the current world's wall clock when none is given.
    explicit TimeManager(const Engine::IWallClock* clock = nullptr)
        : _clock(clock)
    {
    }

    std::string_view ComponentName() const override { return "time"; }

    // Loads the record and rebuilds the events and watches from it.
    void Init();
    // Follows the core's tick and focus events.
    void Start();

    bool RegisterEvent(const std::string& id, std::int64_t seconds, bool isGlobalTime, bool isSave) override;
    void UnRegisterEvent(const std::string& id, bool isForceRemove) override;
    bool IsExistEvent(const std::string& id) const override;
    std::int64_t GetRemainingTimeEvent(const std::string& id) const override;
    bool SetEventPause(const std::string& id, bool isPause) override;

    bool RegisterWatch(const std::string& id, bool isGlobalTime, bool isSave) override;
    void UnRegisterWatch(const std::string& id) override;
    bool IsExistWatch(const std::string& id) const override;
    std::int64_t GetLastTimeWatch(const std::string& id) const override;

    // One tick of `seconds`: removes the events marked for removal, counts the active ones
    // down and raises OnEventEnd for each one that has run out.
    void CheckTime(float seconds);

protected:
    TimeState CreateDefaultState() const override { return TimeState::Default(); }
    void PrepareForSave() override { WriteRecords(); }
    void PrepareClearComponent() override;

private:
    struct TimeEvent {
        std::string id;
        // Seconds left; counted down by the tick.
        double time = 0;
        StateEvent state = StateEvent::Active;
        Ticks start = 0;
        Ticks end = 0;
        bool isGlobalTime = false;
        // Its record is kept in the store: registered with isSave, or rebuilt from the store.
        bool isStored = false;
    };
    struct TimeWatch {
        std::string id;
        StateWatch state = StateWatch::Active;
        // Global time: the moment it started. Local time: the ticks it ran before `dateTime`.
        Ticks time = 0;
        // Local time: when the current stretch in focus began.
        Ticks dateTime = 0;
        bool isGlobalTime = false;
        bool isStored = false;
    };

    Ticks Now() const;
    void RebuildEvents();
    void RebuildWatches();
    void OnFocusLost();
    void OnFocusRecieve();
    // Counts the events down on the core's tick; the focus loss ends it, the return resumes it.
    void SubscribeTick(Core::GameCore& core);
    // Brings the record up to date with the entries; local-time events keep start = now
    // and end = now + time left, so the time until the next start never counts.
    void WriteRecords();
    TimeEvent* FindLiveEvent(std::string_view id);
    const TimeEvent* FindLiveEvent(std::string_view id) const;
    const TimeWatch* FindWatch(std::string_view id) const;

    const Engine::IWallClock* _clock = nullptr;
    std::vector<TimeEvent> _timeEvents;
    std::vector<TimeWatch> _timeWatches;
    Engine::Subscription _tick;
    Engine::Subscription _focusLost;
    Engine::Subscription _focusRecieve;
    // False from a focus loss to the return: local-time watches stand still meanwhile.
    bool _hasFocus = true;
};

}
