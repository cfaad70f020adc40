#include "services/TextFormat.h"

namespace MyGame::Services {

std::optional<std::string> FormatText(std::string_view text, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos || close == i + 1 || close - i > 10)
            return std::nullopt;
        std::size_t index = 0;
        for (std::size_t j = i + 1; j < close; ++j) {
            if (text[j] < '0' || text[j] > '9')
                return std::nullopt;
            index = index * 10 + static_cast<std::size_t>(text[j] - '0');
        }
        if (index >= args.size())
            return std::nullopt;
        out += args[index];
        i = close;
    }
    return out;
}

}
