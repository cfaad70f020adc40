#pragma once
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

    // A negative number reads as 0, with a warning.
    void Load(const Engine::JsonReader& json);

    int startCoins = 0;
    int showRateUsLevel = 0;
    int repeatRateUsEachLevel = 0;
};

}
