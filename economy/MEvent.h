#pragma once
#include "core/saves/SaveComponent.h"
#include "economy/EventType.h"
#include "economy/IEvent.h"
#include "engine/Event.h"

#include <string_view>
#include <tuple>

namespace MyGame::Core {
struct ServerData;
}

namespace MyGame::Economy {

// The seasonal-event record, stored under "event".
struct EventState {
    Economy::EventType Type = Economy::EventType::None;

    static EventState Default() { return {}; }
    static constexpr auto Fields() { return std::tuple { Core::Field("Type", &EventState::Type) }; }
};

// Knows which seasonal event is on. The remote configuration switches it: a record whose
// eventName is the ID of an EventSettings entry makes that entry's type current and stores
// it at once; a name that matches no entry keeps the current event.
class MEvent final : public Core::SaveComponent<EventState>, public IEvent {
public:
    std::string_view ComponentName() const override { return "event"; }

    void Init() { Initialize(); }
    // Follows the core network's OnRefreshServerData.
    void Start();

    bool IsEvent() const override { return State().Type != Economy::EventType::None; }
    Economy::EventType EventType() const override { return State().Type; }

    void OnRefreshServerData(const Core::ServerData& serverData);

protected:
    EventState CreateDefaultState() const override { return EventState::Default(); }
    void PrepareClearComponent() override { _refresh.Reset(); }

private:
    Engine::Subscription _refresh;
};

}
