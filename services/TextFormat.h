#pragma once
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

}
