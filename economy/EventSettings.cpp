/*
 * Collects the usable events in file order, then finds them by identifier or by type with a scan
 * from the front.
 */
#include "economy/EventSettings.h"

#include "core/settings/AssetFields.h"

namespace MyGame::Economy {

void EventSettings::Load(const Engine::JsonReader& json)
{
    for (const Engine::JsonReader& entry : json.Array("events")) {
        EventData data;
        bool ok = Core::AssetFields::Read(entry, data);
        // Presence is checked even after a failed read, so both required fields can be reported in
        // one load.
        for (const char* required : { "Type", "ID" })
            if (!entry.Has(required)) {
                entry.Warn(required, "missing; the event was skipped");
                ok = false;
            }
        // A half-read entry could switch the game to the wrong event; the warnings said why.
        if (ok)
            _events.push_back(std::move(data));
    }
    // Fields() binds no member at this level, so the events collected above stay untouched.
    Core::AssetFields::Read(json, *this);
}

const EventSettings::EventData* EventSettings::GetEventData(std::string_view id) const
{
    for (const EventData& data : _events)
        if (data.ID == id)
            return &data;
    return nullptr;
}

// None can be asked for as well, and leads to the entry with the gifts for the time without an
// event.
const EventSettings::EventData* EventSettings::GetEventData(Economy::EventType type) const
{
    for (const EventData& data : _events)
        if (data.Type == type)
            return &data;
    return nullptr;
}

}
