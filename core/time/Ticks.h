#pragma once
#include "engine/WallClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MyGame::Components::Time {

// Moments as 100 ns ticks since the start of the year 1 (UTC, so a change of the time zone
// or daylight saving does not move a countdown), and durations in the same ticks. All
// arithmetic stays within [0, MaxTicks], the last tick of the year 9999: a stored text is
// outside input, and no sum of two of them may wrap.
using Ticks = std::int64_t;

inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks MaxTicks = 3'155'378'975'999'999'999;
// 1970-01-01 00:00:00 UTC.
inline constexpr Ticks UnixEpochTicks = 621'355'968'000'000'000;

Ticks TicksOf(Engine::WallTime moment);

// The whole text as a decimal number of ticks from 0 to MaxTicks: digits only, no sign,
// no blanks; anything else is nothing.
std::optional<Ticks> ParseTicks(std::string_view text);
std::string TicksText(Ticks ticks);

// Sum and difference clamped to [0, MaxTicks].
Ticks AddTicks(Ticks moment, Ticks duration);
Ticks SubtractTicks(Ticks moment, Ticks duration);
// Whole seconds, or fractional seconds rounded to the nearest tick, clamped the same way;
// negative and non-finite durations are 0.
Ticks TicksOfSeconds(std::int64_t seconds);
Ticks TicksOfSeconds(double seconds);
double SecondsOf(Ticks duration);

}
