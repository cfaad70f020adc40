#pragma once
#include "core/saves/Fields.h"
#include "core/settings/MySettingsAsset.h"
#include "economy/AdvertisePlacement.h"

#include <string>
#include <vector>

namespace MyGame::Economy {

// The advertising pacing (assets/settings/AdvertiseSettings.json): how many won levels
// stay free of level advertisements, the won levels between two after-win advertisements,
// and the remote identifier of each placement.
class AdvertiseSettings : public Core::MySettingsAsset<AdvertiseSettings> {
public:
    static constexpr const char* ResourceName = "AdvertiseSettings";
    // Bounds of the two numbers; a value outside keeps its default.
    static constexpr int MaxLevels = 1000;

    struct AdvertiseServerData {
        AdvertisePlacement placement = AdvertisePlacement::None;
        std::string ID;

        static constexpr auto Fields()
        {
            return std::tuple { Core::Field("placement", &AdvertiseServerData::placement),
                Core::Field("ID", &AdvertiseServerData::ID) };
        }
    };

    // A step of 0 would play the after-win advertisement after every level, like 1. An
    // entry of advertiseServerData with a refused value is skipped.
    static constexpr auto Fields()
    {
        using S = AdvertiseSettings;
        return std::tuple { Core::Field(
                                "levelsWithoutAdvertise", &S::levelsWithoutAdvertise, Core::Bound { 0, MaxLevels }),
            Core::Field("stepBetweenShowAdvertise", &S::stepBetweenShowAdvertise, Core::Bound { 1, MaxLevels }),
            Core::Known("advertiseServerData") };
    }
    void Load(const Engine::JsonReader& json);

    int LevelsWithoutAdvertise() const { return levelsWithoutAdvertise; }
    int StepBetweenShowAdvertise() const { return stepBetweenShowAdvertise; }
    const std::vector<AdvertiseServerData>& ServerData() const { return advertiseServerData; }

    // True once more than LevelsWithoutAdvertise levels were won.
    bool IsShowAdvertise(int level) const { return levelsWithoutAdvertise < level; }
    // The placement of the first pair with the identifier, or None.
    AdvertisePlacement ConvertToPlacement(const std::string& id) const;
    // The identifier of the first pair with the placement, or the empty text.
    std::string ConvertToServerDataID(AdvertisePlacement placement) const;

    int levelsWithoutAdvertise = 3;
    int stepBetweenShowAdvertise = 2;
    std::vector<AdvertiseServerData> advertiseServerData;
};

}
