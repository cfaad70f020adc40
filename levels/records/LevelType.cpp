/*
 * Names the two level enumerations by indexing tables whose order must follow the enumerations'
 * numbers.
 */
#include "levels/records/LevelType.h"

#include <iterator>

namespace MyGame::Level {

std::string ToString(LevelType type)
{
    static constexpr const char* Names[] = { "All", "BigOrLessAndBlackOrRed", "BlackOrRed", "BigOrLess", "Suits" };
    // A negative value wraps to a huge index, so the single comparison below catches it too: -1
    // gives "-1".
    auto index = static_cast<std::size_t>(type);
    return index < std::size(Names) ? Names[index] : std::to_string(static_cast<int>(type));
}

std::string ToString(LevelResultType type)
{
    static constexpr const char* Names[] = { "Random", "Win", "Lose", "Premade", "WinAfterLoseRandom" };
    auto index = static_cast<std::size_t>(type);
    return index < std::size(Names) ? Names[index] : std::to_string(static_cast<int>(type));
}

}
