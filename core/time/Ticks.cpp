/*
 * Converts between wall-clock moments, seconds, stored text and ticks. The arithmetic detects
 * 64-bit overflow first and then clamps, so results stay between 0 and MaxTicks.
 */
#include "core/time/Ticks.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace MyGame::Components::Time {

namespace {
Ticks Clamp(Ticks ticks)
{
    return std::clamp<Ticks>(ticks, 0, MaxTicks);
}
}

Ticks TicksOf(Engine::WallTime moment)
{
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    Ticks sinceEpoch = std::chrono::duration_cast<TickDuration>(moment.time_since_epoch()).count();
    // Moments before 1970 have a negative count, which AddTicks subtracts from the epoch.
    return AddTicks(UnixEpochTicks, sinceEpoch);
}

std::optional<Ticks> ParseTicks(std::string_view text)
{
    // from_chars would accept a leading minus, so "-0" would otherwise pass as 0.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    Ticks value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A parse that stops early, as in "12a", is refused too.
    if (error != std::errc() || end != text.data() + text.size() || value > MaxTicks)
        return std::nullopt;
    return value;
}

std::string TicksText(Ticks ticks)
{
    return std::to_string(ticks);
}

Ticks AddTicks(Ticks moment, Ticks duration)
{
    Ticks sum = 0;
    // A sum overflows only when both operands share a sign, so the duration's sign tells which
    // limit was passed.
    if (__builtin_add_overflow(moment, duration, &sum))
        return duration > 0 ? MaxTicks : 0;
    return Clamp(sum);
}

Ticks SubtractTicks(Ticks moment, Ticks duration)
{
    Ticks difference = 0;
    if (__builtin_sub_overflow(moment, duration, &difference))
        return duration > 0 ? 0 : MaxTicks;
    return Clamp(difference);
}

Ticks TicksOfSeconds(std::int64_t seconds)
{
    Ticks ticks = 0;
    if (__builtin_mul_overflow(seconds, TicksPerSecond, &ticks))
        return seconds > 0 ? MaxTicks : 0;
    return Clamp(ticks);
}

Ticks TicksOfSeconds(double seconds)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0))
        return 0;
    // Checked before multiplying, so llround gets a value that fits; 1.5 seconds becomes
    // 15,000,000 ticks.
    if (seconds >= static_cast<double>(MaxTicks / TicksPerSecond))
        return MaxTicks;
    return Clamp(std::llround(seconds * TicksPerSecond));
}

double SecondsOf(Ticks duration)
{
    return static_cast<double>(duration) / TicksPerSecond;
}

}
