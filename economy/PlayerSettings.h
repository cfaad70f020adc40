#pragma once
#include "core/saves/Fields.h"
#include "core/settings/MySettingsAsset.h"

namespace MyGame::Economy {

// The player's authored numbers (resource "PlayerSettings").
class PlayerSettings : public Core::MySettingsAsset<PlayerSettings> {
public:
    static constexpr const char* ResourceName = "PlayerSettings";

    // Coins credited to a new player.
    int StartCoins() const { return startCoins; }
    // The won levels at which the rate-us prompt is first due.
    int ShowRateUsLevel() const { return showRateUsLevel; }
    // The won levels after which it is due again; 0 for never again.
    int RepeatRateUsEachLevel() const { return repeatRateUsEachLevel; }

    // A number outside its range keeps its default, with a warning.
    static constexpr double MaxCoins = 1000000;
    static constexpr double MaxLevel = 1000000;
    static constexpr auto Fields()
    {
        using S = PlayerSettings;
        return std::tuple { Core::Field("startCoins", &S::startCoins, Core::Bound { 0, MaxCoins }),
            Core::Field("showRateUsLevel", &S::showRateUsLevel, Core::Bound { 0, MaxLevel }),
            Core::Field("repeatRateUsEachLevel", &S::repeatRateUsEachLevel, Core::Bound { 0, MaxLevel }) };
    }
    void Load(const Engine::JsonReader& json);

    int startCoins = 0;
    int showRateUsLevel = 0;
    int repeatRateUsEachLevel = 0;
};

}
