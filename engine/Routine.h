#pragma once
#include "engine/Lifetime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Time;

// What a routine step asks for before its next step.
class Wait {
public:
    enum class Kind { Done, GameSeconds, RealSeconds };

    // Seconds of game time (paused by a time scale of 0). Seconds(0) resumes on the next
    // frame's routine step, never in the same one.
    static Wait Seconds(double seconds) { return Wait(Kind::GameSeconds, seconds); }
    // Seconds of real time, whatever the time scale.
    static Wait RealSeconds(double seconds) { return Wait(Kind::RealSeconds, seconds); }
    // The routine has ended.
    static Wait Done() { return Wait(Kind::Done, 0); }

    Kind GetKind() const { return _kind; }
    double GetSeconds() const { return _seconds; }

private:
    Wait(Kind kind, double seconds)
        : _kind(kind)
        , _seconds(seconds)
    {
    }
    Kind _kind;
    double _seconds = 0;
};

// One step of a routine: does its work and says how long to wait before the next step.
// A routine keeps its progress in the callable's own state (a stage counter in a
// mutable lambda, or a small struct); the engine calls it until it returns Wait::Done().
using RoutineStep = std::function<Wait()>;

namespace Detail {
struct RoutineState;
}

// A running routine, held by whoever may stop it. Copies refer to the same routine;
// dropping every handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Ends the routine; its step is not called again. Stopping an ended routine does nothing.
    void Stop();
    bool IsRunning() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state)
        : _state(std::move(state))
    {
    }
    std::weak_ptr<Detail::RoutineState> _state;
};

// Ready-made steps.
namespace Routines {
// Waits `seconds` of game time, then runs `action` once.
RoutineStep After(double seconds, std::function<void()> action);
// Runs `action` at once and then every `interval` seconds of game time, until stopped.
RoutineStep Every(double interval, std::function<void()> action);
}

// Who a routine belongs to: it never steps once the token's owner is gone, and
// StopOwnedBy(key) ends all routines of one owner.
struct RoutineOwner {
    const void* key = nullptr;
    LifetimeToken token;
    std::string label;
};

// Runs the world's routines once per frame, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time)
        : _time(time)
    {
    }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the step at once, up to its first wait; returns an ended handle when that first
    // step already finished the routine or its owner is gone.
    RoutineHandle Start(RoutineStep step, RoutineOwner owner = {});
    void StopOwnedBy(const void* key);
    // Advances every routine whose wait has passed; called by the world once per frame.
    void Step();
    std::size_t GetRunningCount() const;

private:
    // Calls the step and applies its wait; false when the routine ended.
    bool Advance(Detail::RoutineState& state);

    const Time& _time;
    std::vector<std::shared_ptr<Detail::RoutineState>> _routines;
};

}
