#pragma once
#include <array>
#include <string_view>

namespace MyGame::Economy {

// Where an advertisement is asked for, stored and compared as its number. The name of each
// value is also the placement name handed to the ad network.
enum class AdvertisePlacement {
    Level_Win_Continue = 0,
    Level_Win_Continue_Skip = 1,
    Level_Win_DoubleReward = 2,
    Level_Lose_Repeat = 3,
    Level_Exit = 4,
    None = 5,
    Lobby_Shop_BuyItem = 6,
    Level_Lose_Repeat_Skip = 7,
};

constexpr std::array<AdvertisePlacement, 8> AllValues(AdvertisePlacement)
{
    using enum AdvertisePlacement;
    return { Level_Win_Continue, Level_Win_Continue_Skip, Level_Win_DoubleReward, Level_Lose_Repeat, Level_Exit, None,
        Lobby_Shop_BuyItem, Level_Lose_Repeat_Skip };
}

// Exactly these three are interstitials; every other placement is a rewarded video.
constexpr bool IsInterstitial(AdvertisePlacement placement)
{
    using enum AdvertisePlacement;
    return placement == Level_Win_Continue_Skip || placement == Level_Exit || placement == Level_Lose_Repeat_Skip;
}

constexpr std::string_view ToString(AdvertisePlacement placement)
{
    using enum AdvertisePlacement;
    switch (placement) {
    case Level_Win_Continue:
        return "Level_Win_Continue";
    case Level_Win_Continue_Skip:
        return "Level_Win_Continue_Skip";
    case Level_Win_DoubleReward:
        return "Level_Win_DoubleReward";
    case Level_Lose_Repeat:
        return "Level_Lose_Repeat";
    case Level_Exit:
        return "Level_Exit";
    case None:
        return "None";
    case Lobby_Shop_BuyItem:
        return "Lobby_Shop_BuyItem";
    case Level_Lose_Repeat_Skip:
        return "Level_Lose_Repeat_Skip";
    }
    return "None";
}

}
