/*
 * Runs ScanFormatText with two callbacks that append to one buffer, and drops the partly filled
 * text when the scan fails.
 */
#include "services/TextFormat.h"

namespace MyGame::Services {

std::optional<std::string> FormatText(std::string_view text, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(text.size());
    // At most nine digits keep a placeholder's number within even a 32-bit size_t.
    bool valid = ScanFormatText(
        text, 9, [&](char c) { out += c; },
        [&](std::size_t index) {
            if (index >= args.size())
                return false;
            out += args[index];
            return true;
        });
    if (!valid)
        return std::nullopt;
    return out;
}

}
