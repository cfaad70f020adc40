#include "core/time/TimeManager.h"

#include "core/registry/GameCore.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace MyGame::Components::Time {

namespace {
bool IsLive(StateEvent state)
{
    return state != StateEvent::ReadyToRemove;
}

Ticks LengthOf(Ticks start, Ticks end)
{
    return SubtractTicks(end, start);
}
}

Ticks TimeManager::Now() const
{
    if (_clock)
        return TicksOf(_clock->Now());
    if (Engine::World* world = Engine::World::Current())
        return TicksOf(world->GetTime().Now());
    return TicksOf(Engine::SystemWallClock::Instance().Now());
}

void TimeManager::Init()
{
    Initialize();
    RebuildEvents();
    RebuildWatches();
    // The record now holds the realigned moments, and valid texts in place of bad ones.
    WriteRecords();
}

void TimeManager::Start()
{
    Core::GameCore* core = Core::GameCore::Instance();
    if (!core)
        return;
    SubscribeTick(*core);
    _focusLost = core->OnFocusLost.Add([this] { OnFocusLost(); });
    _focusRecieve = core->OnFocusRecieve.Add([this] { OnFocusRecieve(); });
}

void TimeManager::PrepareClearComponent()
{
    _tick.Reset();
    _focusLost.Reset();
    _focusRecieve.Reset();
}

void TimeManager::RebuildEvents()
{
    Ticks now = Now();
    _timeEvents.clear();
    for (const DataEvent& record : State().Events) {
        TimeEvent entry { .id = record.ID, .isGlobalTime = record.IsGlobalTime, .isStored = true };
        std::optional<Ticks> start = ParseTicks(record.TimeStart);
        std::optional<Ticks> end = ParseTicks(record.TimeEnd);
        if (!start || !end) {
            Engine::Log::Warning(Engine::Str("save record \"time\": event \"", record.ID, "\" has TimeStart \"",
                record.TimeStart, "\" and TimeEnd \"", record.TimeEnd,
                "\", which are not both tick counts; the event counts as run out"));
            entry.start = entry.end = now;
            entry.state = StateEvent::Completed;
            _timeEvents.push_back(std::move(entry));
            continue;
        }
        Ticks length = LengthOf(*start, *end);
        if (!record.IsGlobalTime || now < *start) {
            // A local-time event does not count the time the game was closed. A global-time
            // one whose start lies ahead of the clock (the clock was set back) cannot know
            // how much of it passed; it gets its full length from now, never more.
            entry.start = now;
            entry.end = AddTicks(now, length);
        } else {
            entry.start = *start;
            entry.end = *end;
        }
        entry.time = SecondsOf(std::min(SubtractTicks(entry.end, now), length));
        _timeEvents.push_back(std::move(entry));
    }
}

void TimeManager::RebuildWatches()
{
    Ticks now = Now();
    _timeWatches.clear();
    for (const DataWatch& record : State().Watches) {
        TimeWatch entry { .id = record.ID, .dateTime = now, .isGlobalTime = record.IsGlobalTime, .isStored = true };
        if (std::optional<Ticks> time = ParseTicks(record.Time)) {
            entry.time = *time;
        } else {
            Engine::Log::Warning(Engine::Str("save record \"time\": watch \"", record.ID, "\" has Time \"", record.Time,
                "\", which is not a tick count; the watch starts again from now"));
            entry.time = record.IsGlobalTime ? now : 0;
        }
        _timeWatches.push_back(std::move(entry));
    }
}

void TimeManager::WriteRecords()
{
    Ticks now = Now();
    TimeState& state = State();
    state.Events.clear();
    for (TimeEvent& entry : _timeEvents) {
        if (!entry.isGlobalTime) {
            entry.start = now;
            entry.end = AddTicks(now, TicksOfSeconds(entry.time));
        }
        // An event marked for removal is gone for its owner; it must not come back after a restart.
        if (entry.isStored && IsLive(entry.state))
            state.Events.push_back({ entry.id, TicksText(entry.end), TicksText(entry.start), entry.isGlobalTime });
    }
    state.Watches.clear();
    for (TimeWatch& entry : _timeWatches) {
        // In the background a local-time watch stands still (the return restarts its stretch).
        if (!entry.isGlobalTime && _hasFocus) {
            entry.time = AddTicks(entry.time, SubtractTicks(now, entry.dateTime));
            entry.dateTime = now;
        }
        if (entry.isStored)
            state.Watches.push_back({ entry.id, TicksText(entry.time), entry.isGlobalTime });
    }
}

bool TimeManager::RegisterEvent(const std::string& id, std::int64_t seconds, bool isGlobalTime, bool isSave)
{
    if (IsExistEvent(id))
        return false;
    Ticks now = Now();
    // A negative length is an event that has run out; its time left is 0, never a negative
    // number a caller could take for the -1 of "no such event".
    seconds = std::max<std::int64_t>(seconds, 0);
    _timeEvents.push_back({ .id = id,
        .time = static_cast<double>(seconds),
        .start = now,
        .end = AddTicks(now, TicksOfSeconds(seconds)),
        .isGlobalTime = isGlobalTime,
        .isStored = isSave });
    if (isSave)
        WriteRecords();
    return true;
}

void TimeManager::UnRegisterEvent(const std::string& id, bool isForceRemove)
{
    if (isForceRemove) {
        std::erase_if(_timeEvents, [&](const TimeEvent& entry) { return entry.id == id; });
        WriteRecords();
        return;
    }
    // The live one: an entry already marked stays marked, and one registered again under
    // the same ID after it is the one the caller means.
    if (TimeEvent* entry = FindLiveEvent(id)) {
        entry->state = StateEvent::ReadyToRemove;
        WriteRecords();
    }
}

bool TimeManager::IsExistEvent(const std::string& id) const
{
    return FindLiveEvent(id) != nullptr;
}

std::int64_t TimeManager::GetRemainingTimeEvent(const std::string& id) const
{
    const TimeEvent* entry = FindLiveEvent(id);
    if (!entry)
        return -1;
    // nearbyint rounds a half to the even neighbour.
    double rounded = std::nearbyint(entry->time);
    if (rounded >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::max<std::int64_t>(static_cast<std::int64_t>(rounded), 0);
}

bool TimeManager::SetEventPause(const std::string& id, bool isPause)
{
    TimeEvent* entry = FindLiveEvent(id);
    if (!entry || entry->state == StateEvent::Completed)
        return false;
    entry->state = isPause ? StateEvent::Paused : StateEvent::Active;
    return true;
}

bool TimeManager::RegisterWatch(const std::string& id, bool isGlobalTime, bool isSave)
{
    if (IsExistWatch(id))
        return false;
    Ticks now = Now();
    _timeWatches.push_back({ .id = id,
        .time = isGlobalTime ? now : 0,
        .dateTime = now,
        .isGlobalTime = isGlobalTime,
        .isStored = isSave });
    if (isSave)
        WriteRecords();
    return true;
}

void TimeManager::UnRegisterWatch(const std::string& id)
{
    std::erase_if(_timeWatches, [&](const TimeWatch& entry) { return entry.id == id; });
    WriteRecords();
}

bool TimeManager::IsExistWatch(const std::string& id) const
{
    return FindWatch(id) != nullptr;
}

std::int64_t TimeManager::GetLastTimeWatch(const std::string& id) const
{
    const TimeWatch* entry = FindWatch(id);
    if (!entry)
        return -1;
    Ticks now = Now();
    Ticks run = 0;
    if (entry->isGlobalTime)
        run = SubtractTicks(now, entry->time); // a clock set back before its start gives 0
    else
        run = _hasFocus ? AddTicks(entry->time, SubtractTicks(now, entry->dateTime)) : entry->time;
    return run / TicksPerSecond;
}

void TimeManager::CheckTime(float seconds)
{
    std::size_t before = _timeEvents.size();
    std::erase_if(_timeEvents, [](const TimeEvent& entry) { return entry.state == StateEvent::ReadyToRemove; });
    if (_timeEvents.size() != before)
        WriteRecords();

    std::vector<std::string> ended;
    for (TimeEvent& entry : _timeEvents) {
        switch (entry.state) {
        case StateEvent::Active:
            entry.time -= seconds;
            if (entry.time > 0)
                break;
            entry.time = 0;
            entry.state = StateEvent::Completed;
            ended.push_back(entry.id);
            break;
        case StateEvent::Completed:
            ended.push_back(entry.id);
            break;
        case StateEvent::Paused:
        case StateEvent::ReadyToRemove:
            break;
        }
    }
    for (const std::string& id : ended)
        OnEventEnd.Emit(id);
}

void TimeManager::OnFocusLost()
{
    // Countdowns stand still in the background; global-time ones catch up on the return.
    _tick.Reset();
    WriteRecords();
    _hasFocus = false;
    Save(true);
}

void TimeManager::OnFocusRecieve()
{
    Ticks now = Now();
    _hasFocus = true;
    for (TimeEvent& entry : _timeEvents) {
        if (!entry.isGlobalTime || entry.state == StateEvent::Completed || !IsLive(entry.state))
            continue;
        Ticks length = LengthOf(entry.start, entry.end);
        if (now < entry.start) {
            // The clock went back past the start: keep the time that was left, measured from now.
            entry.end = AddTicks(now, TicksOfSeconds(entry.time));
            entry.start = SubtractTicks(entry.end, length);
        } else {
            entry.time = SecondsOf(std::min(SubtractTicks(entry.end, now), length));
        }
    }
    for (TimeWatch& entry : _timeWatches)
        if (!entry.isGlobalTime)
            entry.dateTime = now;
    WriteRecords();
    if (Core::GameCore* core = Core::GameCore::Instance())
        SubscribeTick(*core);
}

void TimeManager::SubscribeTick(Core::GameCore& core)
{
    _tick = core.OnUpdateEachTime.Add([this](float seconds) { CheckTime(seconds); });
}

TimeManager::TimeEvent* TimeManager::FindLiveEvent(std::string_view id)
{
    return const_cast<TimeEvent*>(std::as_const(*this).FindLiveEvent(id));
}

const TimeManager::TimeEvent* TimeManager::FindLiveEvent(std::string_view id) const
{
    for (const TimeEvent& entry : _timeEvents)
        if (entry.id == id && IsLive(entry.state))
            return &entry;
    return nullptr;
}

const TimeManager::TimeWatch* TimeManager::FindWatch(std::string_view id) const
{
    for (const TimeWatch& entry : _timeWatches)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

}
