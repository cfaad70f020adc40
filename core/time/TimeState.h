#pragma once
#include "core/saves/SaveRecord.h"

#include <string>
#include <tuple>
#include <vector>

namespace MyGame::Components::Time {

// The stored record of a persisted event. Moments are decimal 100 ns ticks (see Ticks.h).
struct DataEvent {
    std::string ID;
    // When the event ends; for a local-time event, the start plus the time it has left.
    std::string TimeEnd;
    // When it started or was last aligned.
    std::string TimeStart;
    bool IsGlobalTime = false;

    static constexpr auto Fields()
    {
        using Core::Field;
        return std::tuple { Field("ID", &DataEvent::ID), Field("TimeEnd", &DataEvent::TimeEnd),
            Field("TimeStart", &DataEvent::TimeStart), Field("IsGlobalTime", &DataEvent::IsGlobalTime) };
    }
};

// The stored record of a persisted watch.
struct DataWatch {
    std::string ID;
    // Global time: the moment it started. Local time: the ticks it has run so far.
    std::string Time;
    bool IsGlobalTime = false;

    static constexpr auto Fields()
    {
        using Core::Field;
        return std::tuple { Field("ID", &DataWatch::ID), Field("Time", &DataWatch::Time),
            Field("IsGlobalTime", &DataWatch::IsGlobalTime) };
    }
};

// The timers' record, stored under "time".
struct TimeState {
    std::vector<DataEvent> Events;
    std::vector<DataWatch> Watches;

    static TimeState Default() { return {}; }
    static constexpr auto Fields()
    {
        using Core::Field;
        return std::tuple { Field("Events", &TimeState::Events), Field("Watches", &TimeState::Watches) };
    }
};

}
