/*
 * Spells out a range's two ends for messages.
 */
#include "core/saves/Fields.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace MyGame::Core {

namespace {
std::string NumberText(double value)
{
    // The stream's six digits would turn 1000000 into 1e+06, so whole values go through an
    // integer.
    if (std::trunc(value) == value && std::abs(value) < 1e15)
        return std::to_string(static_cast<std::int64_t>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}
}

std::string Bound::ToString() const
{
    return NumberText(min) + " to " + NumberText(max);
}

}
