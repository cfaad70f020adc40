/*
 * Stores the seasonal event named by the server data, so that it lasts until another known name
 * arrives.
 */
#include "economy/MEvent.h"

#include "core/network/Network.h"
#include "core/registry/GameCore.h"
#include "economy/EventSettings.h"

namespace MyGame::Economy {

void MEvent::Start()
{
    Core::GameCore* core = Core::GameCore::Instance();
    if (!core || !core->Network())
        return;
    _refresh = core->Network()->OnRefreshServerData.Add(
        [this](const Core::ServerData& serverData) { OnRefreshServerData(serverData); });
}

void MEvent::OnRefreshServerData(const Core::ServerData& serverData)
{
    const EventSettings::EventData* data = EventSettings::Instance().GetEventData(serverData.eventName);
    // Unknown names and the event already on both stop here, so a repeated refresh causes no
    // further save.
    if (!data || data->Type == State().Type)
        return;
    State().Type = data->Type;
    Save(true);
}

}
