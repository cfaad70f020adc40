/*
 * Loads the advertising numbers and the placement pairs, then translates between a placement and
 * its remote identifier. Both lookups scan the pairs from the front.
 */
#include "economy/AdvertiseSettings.h"

#include "core/settings/AssetFields.h"

namespace MyGame::Economy {

void AdvertiseSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
    // Fields() lists this array as Known and binds no member to it, so its entries are gathered
    // one by one here.
    for (const Engine::JsonReader& entry : json.Array("advertiseServerData")) {
        AdvertiseServerData data;
        if (Core::AssetFields::Read(entry, data))
            advertiseServerData.push_back(std::move(data));
    }
}

AdvertisePlacement AdvertiseSettings::ConvertToPlacement(const std::string& id) const
{
    for (const AdvertiseServerData& data : advertiseServerData)
        if (data.ID == id)
            return data.placement;
    return AdvertisePlacement::None;
}

std::string AdvertiseSettings::ConvertToServerDataID(AdvertisePlacement placement) const
{
    for (const AdvertiseServerData& data : advertiseServerData)
        if (data.placement == placement)
            return data.ID;
    return {};
}

}
