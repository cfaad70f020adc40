#pragma once
#include "core/saves/Fields.h"
#include "core/settings/MySettingsAsset.h"
#include "economy/EventType.h"

#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Economy {

// The seasonal events the remote configuration can name (assets/settings/EventSettings.json).
class EventSettings : public Core::MySettingsAsset<EventSettings> {
public:
    static constexpr const char* ResourceName = "EventSettings";

    struct EventData {
        Economy::EventType Type = Economy::EventType::None;
        // The name under which the remote configuration announces the event.
        std::string ID;
        // Customization elements given as event gifts; for None, the gifts of the time
        // without an event.
        std::vector<std::string> Rewards;

        static constexpr auto Fields()
        {
            return std::tuple { Core::Field("Type", &EventData::Type), Core::Field("ID", &EventData::ID),
                Core::Field("Rewards", &EventData::Rewards) };
        }
    };
    // The entries are read one by one: one with a refused value or without Type or ID is skipped.
    static constexpr auto Fields() { return std::tuple { Core::Known("events") }; }

    void Load(const Engine::JsonReader& json);

    // The first entry with exactly this ID, or nullptr.
    const EventData* GetEventData(std::string_view id) const;
    // The first entry of this type, or nullptr.
    const EventData* GetEventData(Economy::EventType type) const;
    const std::vector<EventData>& Events() const { return _events; }

private:
    std::vector<EventData> _events;
};

}
