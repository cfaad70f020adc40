#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Core {

// Advertisement kinds for one level.
struct AdsLevel {
    int level = 0;
    std::vector<std::string> adsTypes;

    bool operator==(const AdsLevel&) const = default;
};

// The remote configuration record. The game makes no request for it: it enters only
// through Network::ReceiveServerData (the developer tools feed it from a JSON file).
struct ServerData {
    // The newest version of the game, "major.minor.patch"; empty when the record names none.
    std::string version;
    // The id of the seasonal event that becomes the current one; empty keeps the current one.
    std::string eventName;
    std::vector<AdsLevel> adsLevels;
    std::vector<std::string> disabledPlacements;

    bool operator==(const ServerData&) const = default;

    // A record is outside input: members of a wrong type, a version that is not three
    // decimal parts, a negative or oversized level or a text over MaxTextBytes reject the
    // whole record with one warning naming `source` and the member; unknown members are
    // ignored, missing ones stay empty.
    static std::optional<ServerData> FromJson(std::string_view text, std::string_view source);

    static constexpr std::size_t MaxTextBytes = 1 << 20;
};

}
