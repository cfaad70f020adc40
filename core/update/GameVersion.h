#pragma once
#include <compare>
#include <optional>
#include <string_view>

namespace MyGame::Core {

// A version of the game, "major.minor.patch". Texts come from the platform, the save and
// the remote configuration, so they are read strictly: exactly three parts of one to nine
// decimal digits, nothing else (no sign, blank or suffix).
struct GameVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // Compares part by part as numbers: 1.10.0 is newer than 1.9.9.
    friend auto operator<=>(const GameVersion&, const GameVersion&) = default;

    // The version the text names, or nothing when it is not of that form.
    static std::optional<GameVersion> Parse(std::string_view text);
};

// True only when both texts are versions and `known` is the newer one; anything unreadable
// means there is no newer version.
bool IsNewerVersion(std::string_view installed, std::string_view known);

}
