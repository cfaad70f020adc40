#include "economy/EventSettings.h"

namespace MyGame::Economy {

void EventSettings::Load(const Engine::JsonReader& json)
{
    for (const Engine::JsonReader& entry : json.Array("events")) {
        EventData data;
        bool ok = entry.ReadEnum("Type", data.Type, static_cast<int>(AllValues(EventType {}).size()));
        ok = entry.Read("ID", data.ID) && ok;
        ok = entry.Read("Rewards", data.Rewards) && ok;
        entry.CheckKnown({ "Type", "ID", "Rewards" });
        for (const char* required : { "Type", "ID" })
            if (!entry.Has(required)) {
                entry.Warn(required, "missing; the event was skipped");
                ok = false;
            }
        // A half-read entry could switch the game to the wrong event; the warnings said why.
        if (ok)
            _events.push_back(std::move(data));
    }
    json.CheckKnown({ "events" });
}

const EventSettings::EventData* EventSettings::GetEventData(std::string_view id) const
{
    for (const EventData& data : _events)
        if (data.ID == id)
            return &data;
    return nullptr;
}

const EventSettings::EventData* EventSettings::GetEventData(Economy::EventType type) const
{
    for (const EventData& data : _events)
        if (data.Type == type)
            return &data;
    return nullptr;
}

}
