#include "economy/AdvertiseSettings.h"

namespace MyGame::Economy {

namespace {
void ReadBounded(const Engine::JsonReader& json, const char* key, int& field, int low, int high)
{
    int value = field;
    if (!json.Read(key, value))
        return;
    if (value < low || value > high) {
        json.Warn(
            key, Engine::Str("expected a whole number from ", low, " to ", high, ", got ", value, "; kept ", field));
        return;
    }
    field = value;
}
}

void AdvertiseSettings::Load(const Engine::JsonReader& json)
{
    ReadBounded(json, "levelsWithoutAdvertise", levelsWithoutAdvertise, 0, MaxLevels);
    // A step of 0 would play the after-win advertisement after every level, like 1.
    ReadBounded(json, "stepBetweenShowAdvertise", stepBetweenShowAdvertise, 1, MaxLevels);
    for (const Engine::JsonReader& entry : json.Array("advertiseServerData")) {
        AdvertiseServerData data;
        bool ok
            = entry.ReadEnum("placement", data.placement, static_cast<int>(AllValues(AdvertisePlacement {}).size()));
        ok = entry.Read("ID", data.ID) && ok;
        entry.CheckKnown({ "placement", "ID" });
        if (ok)
            advertiseServerData.push_back(std::move(data));
    }
    json.CheckKnown({ "levelsWithoutAdvertise", "stepBetweenShowAdvertise", "advertiseServerData" });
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
