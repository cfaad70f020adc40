#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text keys that code asks the string table for. Keys named in content (texts set on
// scene objects, the notification list) are checked against their content files; the
// keys here are the ones code writes or builds, so the content validator can check that
// the table holds every one of them, with each run-time key expanded for every type.
namespace MyGame::Services::StringKeys {

inline constexpr const char* SceneLoading = "str_scene_loading";
inline constexpr const char* LobbyPlay = "str_lobby_play";
inline constexpr const char* LevelPanelTopPlay = "str_level_panel_top_play";
inline constexpr const char* ShopLockLevels = "str_lobby_shop_button_lock_levels";

inline constexpr const char* SystemWindowPrefix = "str_system_window_";
inline constexpr const char* SystemWindowButtonSuffix = "_button";
// The message types the system window is opened with.
inline constexpr const char* SystemWindowTypes[] = { "update_game" };

inline constexpr const char* RewardHeaderPrefix = "str_reward_window_header_";
inline constexpr const char* RewardDescriptionPrefix = "str_reward_window_description_";
inline constexpr const char* RewardUnlockLevel = "unlocklevel";
// Lower-case names of the seasonal events whose gifts have texts of their own.
inline constexpr const char* RewardEventNames[] = { "christmas" };
// Unlock values (won levels) that gifts have texts for. A catalogue element handed out
// at another value needs its two texts added to the table in every locale.
inline constexpr int RewardUnlockLevelValues[] = { 3, 5, 7, 10, 15, 20, 25, 30, 40, 50 };

inline constexpr const char* Tutorial[] = {
    "str_tutorial_1_1",
    "str_tutorial_1_2",
    "str_tutorial_1_3",
    "str_tutorial_1_4",
    "str_tutorial_2_1",
    "str_tutorial_3_1",
    "str_tutorial_4_1",
};

// The house advertisement of the simulated ad network.
inline constexpr const char* HouseAdLabel = "str_house_ad_label";
inline constexpr const char* HouseAdHeader = "str_house_ad_header";
inline constexpr const char* HouseAdDescription = "str_house_ad_description";
inline constexpr const char* HouseAdRewardIn = "str_house_ad_reward_in";
inline constexpr const char* HouseAdRewardEarned = "str_house_ad_reward_earned";
inline constexpr const char* HouseAdEndsIn = "str_house_ad_ends_in";
inline constexpr const char* HouseAdEnded = "str_house_ad_ended";

inline std::string SystemWindowText(std::string_view type)
{
    return SystemWindowPrefix + std::string(type);
}
inline std::string SystemWindowButton(std::string_view type)
{
    return SystemWindowText(type) + SystemWindowButtonSuffix;
}

// Gift texts of a seasonal event, by its lower-case name.
inline std::string RewardHeader(std::string_view eventName)
{
    return RewardHeaderPrefix + std::string(eventName);
}
inline std::string RewardDescription(std::string_view eventName)
{
    return RewardDescriptionPrefix + std::string(eventName);
}

// Gift texts of an element handed out after `value` won levels.
inline std::string RewardHeaderUnlockLevel(int value)
{
    return RewardHeader(RewardUnlockLevel) + std::to_string(value);
}
inline std::string RewardDescriptionUnlockLevel(int value)
{
    return RewardDescription(RewardUnlockLevel) + std::to_string(value);
}

// The body keys a notification can show: the key itself, or with "1" and "2" appended
// when its body alternates (randomValue 2 or more).
inline std::vector<std::string> NotificationBodyKeys(std::string_view descriptionId, int randomValue)
{
    if (randomValue < 2)
        return { std::string(descriptionId) };
    return { std::string(descriptionId) + "1", std::string(descriptionId) + "2" };
}

// Every key code asks for, run-time keys expanded for every known type.
inline std::vector<std::string> CodeKeys()
{
    std::vector<std::string> keys = { SceneLoading, LobbyPlay, LevelPanelTopPlay, ShopLockLevels };
    for (const char* type : SystemWindowTypes) {
        keys.push_back(SystemWindowText(type));
        keys.push_back(SystemWindowButton(type));
    }
    for (const char* name : RewardEventNames) {
        keys.push_back(RewardHeader(name));
        keys.push_back(RewardDescription(name));
    }
    for (int value : RewardUnlockLevelValues) {
        keys.push_back(RewardHeaderUnlockLevel(value));
        keys.push_back(RewardDescriptionUnlockLevel(value));
    }
    for (const char* key : Tutorial)
        keys.push_back(key);
    for (const char* key : { HouseAdLabel, HouseAdHeader, HouseAdDescription, HouseAdRewardIn, HouseAdRewardEarned,
             HouseAdEndsIn, HouseAdEnded })
        keys.push_back(key);
    return keys;
}

}
