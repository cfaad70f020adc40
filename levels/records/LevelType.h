#pragma once
#include <string>

namespace MyGame::Level {

// Which groups of prediction a level offers. Stored as its number.
enum class LevelType : int { All = 0, BigOrLessAndBlackOrRed = 1, BlackOrRed = 2, BigOrLess = 3, Suits = 4 };
inline constexpr int LevelTypeCount = 5;

// The outcome class of a level; picks the class of its move sequence. Stored as its number.
enum class LevelResultType : int { Random = 0, Win = 1, Lose = 2, Premade = 3, WinAfterLoseRandom = 4 };
inline constexpr int LevelResultTypeCount = 5;

// The enumeration names; a value outside the enumeration gives its number.
std::string ToString(LevelType type);
std::string ToString(LevelResultType type);

}
