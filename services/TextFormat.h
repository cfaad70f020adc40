#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Services {

// Fills the numbered placeholders {0}, {1} ... of a table text with `args` (placeholder n
// takes element n) and turns doubled braces into single ones. Nothing when the text is no
// valid format text (a lone brace, a placeholder that is not {number}) or names an
// argument past the end of `args`; the caller decides what to show then.
std::optional<std::string> FormatText(std::string_view text, const std::vector<std::string>& args);

// Walks a format text once: each literal character (a doubled brace counts as one brace)
// goes to `literal`, each placeholder's number to `placeholder`, which returns false to
// stop. False when stopped or when the text is no valid format text: a lone brace, or a
// placeholder that is not {number} of 1 to `maxDigits` digits.
template <class Literal, class Placeholder>
bool ScanFormatText(std::string_view text, std::size_t maxDigits, Literal&& literal, Placeholder&& placeholder)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                literal('}');
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            literal(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal('{');
            ++i;
            continue;
        }
        std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos || close == i + 1 || close - i - 1 > maxDigits)
            return false;
        std::size_t number = 0;
        for (std::size_t j = i + 1; j < close; ++j) {
            if (text[j] < '0' || text[j] > '9')
                return false;
            number = number * 10 + static_cast<std::size_t>(text[j] - '0');
        }
        if (!placeholder(number))
            return false;
        i = close;
    }
    return true;
}

}
