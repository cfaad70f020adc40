/*
 * Reads version texts strictly into three numbers and compares two of them. IsNewerVersion relies
 * on Parse for both sides, so an unreadable text gives false.
 */
#include "core/update/GameVersion.h"

namespace MyGame::Core {

std::optional<GameVersion> GameVersion::Parse(std::string_view text)
{
    int parts[3] = {};
    int part = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.') {
            // The third dot is refused here, before part could index past the array.
            if (digits == 0 || ++part > 2)
                return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            // Nine digits always fit an int.
            if (++digits > 9)
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    // "1.2" stops at part 1 and "1.2." ends without digits; both are refused.
    if (part != 2 || digits == 0)
        return std::nullopt;
    return GameVersion { parts[0], parts[1], parts[2] };
}

bool IsNewerVersion(std::string_view installed, std::string_view known)
{
    std::optional<GameVersion> mine = GameVersion::Parse(installed);
    std::optional<GameVersion> theirs = GameVersion::Parse(known);
    return mine && theirs && *mine < *theirs;
}

}
