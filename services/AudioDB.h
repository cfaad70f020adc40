#pragma once
#include "core/settings/MySettingsAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Services {

// The keys the game plays sounds and music by.
namespace SoundKeys {
inline constexpr const char* MusicMain = "music_main";
inline constexpr const char* Logo = "audio_logo";
inline constexpr const char* MainClick = "audio_main_click";
inline constexpr const char* ClickSettings = "audio_click_settings";
inline constexpr const char* WindowSystem = "audio_window_system";
inline constexpr const char* WindowWin = "audio_window_win";
inline constexpr const char* WindowLose = "audio_window_lose";
inline constexpr const char* WindowPresent = "audio_window_present";
inline constexpr const char* FlipCard = "audio_flip_card";
inline constexpr const char* CardCorrect = "audio_card_correct";
inline constexpr const char* CardWrong = "audio_card_wrong";
inline constexpr const char* SeeCards = "audio_see_cards";
inline constexpr const char* CardCorrectCoin = "audio_card_correct_coin";
inline constexpr const char* CoinCount = "audio_coin_count";
inline constexpr const char* ShopBuyStars = "audio_shop_buy_stars";
inline constexpr const char* Swipe = "audio_swipe";

inline constexpr const char* Music[] = { MusicMain };
inline constexpr const char* Sounds[] = { Logo, MainClick, ClickSettings, WindowSystem, WindowWin, WindowLose,
    WindowPresent, FlipCard, CardCorrect, CardWrong, SeeCards, CardCorrectCoin, CoinCount, ShopBuyStars, Swipe };
}

// The table from sound and music keys to clips (resource "AudioDB"):
//
//     {"musicClips": [{"key": "music_main", "clip": "sounds/music_main.ogg"}],
//      "soundClips": [{"key": "audio_main_click", "clip": "sounds/audio_main_click.ogg"}, ...]}
//
// A clip is a WAV or OGG file named by its path below the asset folder; that path is
// also the clip's name. Entries without a key, with a clip outside the asset folder or
// of another kind are skipped with a warning naming the entry; of two entries with one
// key the first counts. A key the table lacks plays nothing.
class AudioDB : public Core::MySettingsAsset<AudioDB> {
public:
    static constexpr const char* ResourceName = "AudioDB";

    struct Element {
        std::string Key;
        std::string Clip;
        std::string Entry; // Where it was read, for messages: "/soundClips/3".
    };
    void Load(const Engine::JsonReader& json);

    // The clip of the first element with the key, or nullptr.
    const std::string* GetMusic(std::string_view key) const { return Find(_musicClips, key); }
    const std::string* GetSound(std::string_view key) const { return Find(_soundClips, key); }
    const std::vector<Element>& MusicClips() const { return _musicClips; }
    const std::vector<Element>& SoundClips() const { return _soundClips; }

    // Clips whose file is not below the asset folder, and keys the game plays
    // (SoundKeys) that the table lacks.
    void FindMissing(Engine::ContentProblems& problems) const;

    // A relative path below the asset folder to a .wav or .ogg file.
    static bool IsClipPath(std::string_view clip);

private:
    static const std::string* Find(const std::vector<Element>& elements, std::string_view key);
    static void LoadList(const Engine::JsonReader& json, std::string_view member, std::vector<Element>& elements);

    std::vector<Element> _musicClips;
    std::vector<Element> _soundClips;
};

}
