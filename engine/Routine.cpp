/*
 * Runs step functions that say how long to wait before they are called again. Start makes the
 * first call at once through Advance, which turns the returned Wait into a due time; Step then
 * calls Advance for each routine that is due. The scheduler owns the states and handles hold weak
 * pointers, so a handle to a finished routine simply reports that it is not running. Stopping only
 * clears the `running` flag, and Step erases the cleared entries after its pass.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

namespace Detail {
struct RoutineState {
    RoutineStep step;
    RoutineOwner owner;
    bool running = true;
    Wait::Kind waitKind = Wait::Kind::Done;
    // Measured on the real clock for RealSeconds and on the game clock otherwise.
    double resumeAt = 0;
    std::int64_t waitFrame = 0;

    // An unbound token never counts as gone, so a routine without an owner runs until it ends or
    // is stopped.
    bool OwnerGone() const { return owner.token.IsBound() && !owner.token.IsAlive(); }
};
}

namespace {
// Sums of per-frame deltas drift by a few ulps; a wait that is due within this margin is due.
constexpr double DueMargin = 1e-6;

double SafeSeconds(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
}

void RoutineHandle::Stop()
{
    if (auto state = _state.lock())
        state->running = false;
}

bool RoutineHandle::IsRunning() const
{
    auto state = _state.lock();
    return state && state->running && !state->OwnerGone();
}

namespace Routines {

RoutineStep After(double seconds, std::function<void()> action)
{
    // The first call only asks for the wait; the second runs the action and ends the routine.
    return [seconds, action = std::move(action), waited = false]() mutable {
        if (!waited) {
            waited = true;
            return Wait::Seconds(seconds);
        }
        if (action)
            action();
        return Wait::Done();
    };
}

RoutineStep Every(double interval, std::function<void()> action)
{
    return [interval, action = std::move(action)] {
        if (action)
            action();
        return Wait::Seconds(interval);
    };
}

}

RoutineScheduler::~RoutineScheduler()
{
    for (auto& state : _routines)
        state->running = false;
}

RoutineHandle RoutineScheduler::Start(RoutineStep step, RoutineOwner owner)
{
    auto state = std::make_shared<Detail::RoutineState>();
    state->step = std::move(step);
    state->owner = std::move(owner);
    if (!state->step || state->OwnerGone() || !Advance(*state))
        state->running = false;
    else
        _routines.push_back(state);
    return RoutineHandle(state);
}

void RoutineScheduler::StopOwnedBy(const void* key)
{
    // Entries are marked, not erased, because a step may call this while Step is walking the list.
    for (auto& state : _routines)
        if (state->owner.key == key)
            state->running = false;
}

bool RoutineScheduler::Advance(Detail::RoutineState& state)
{
    Wait wait = Wait::Done();
    try {
        wait = state.step();
    } catch (const std::exception& error) {
        Log::Error(Str("routine of ", state.owner.label.empty() ? "the engine" : state.owner.label,
            " ended by an exception: ", error.what()));
        return false;
    }
    // The step may have stopped its own routine or destroyed its owner.
    if (!state.running || state.OwnerGone() || wait.GetKind() == Wait::Kind::Done)
        return false;
    state.waitKind = wait.GetKind();
    double now = state.waitKind == Wait::Kind::RealSeconds ? _time.GetRealTime() : _time.GetTime();
    // Counted from now, not from the previous due time: Every(0.1) with frames of 0.04 runs at 0,
    // 0.12 and 0.24.
    state.resumeAt = now + SafeSeconds(wait.GetSeconds());
    state.waitFrame = _time.GetFrameCount();
    return true;
}

void RoutineScheduler::Step()
{
    std::int64_t frame = _time.GetFrameCount();
    // Routines started during this pass are appended and wait for the next frame anyway.
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        // The copied pointer keeps the state reachable when the step starts another routine and
        // the vector reallocates.
        std::shared_ptr<Detail::RoutineState> state = _routines[i];
        if (!state->running || state->OwnerGone()) {
            state->running = false;
            continue;
        }
        // A routine that began its wait in this frame is left for a later one, even if the wait
        // was 0 seconds.
        if (state->waitFrame >= frame)
            continue;
        double now = state->waitKind == Wait::Kind::RealSeconds ? _time.GetRealTime() : _time.GetTime();
        // A wait due at 12 also passes at 11.9999995, which would otherwise cost one more frame.
        if (now + DueMargin < state->resumeAt)
            continue;
        if (!Advance(*state))
            state->running = false;
    }
    std::erase_if(_routines, [](const std::shared_ptr<Detail::RoutineState>& state) {
        // Checked again because a later routine in the pass may have destroyed the owner of an
        // earlier one.
        if (state->OwnerGone())
            state->running = false;
        return !state->running;
    });
}

std::size_t RoutineScheduler::GetRunningCount() const
{
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
        [](const std::shared_ptr<Detail::RoutineState>& state) { return state->running && !state->OwnerGone(); }));
}

}
