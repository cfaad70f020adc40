/*
 * Draws uniform integers by picking an offset from 0 and adding it to `left` in 64 bits. An empty
 * range returns early without advancing the engine, which matters when a seeded run is replayed.
 */
#include "core/random/RandomSource.h"

namespace MyGame::Core {

RandomSource::RandomSource()
{
    SeedFromSystem();
}

void RandomSource::Seed(std::uint64_t seed)
{
    _engine.seed(seed);
}

void RandomSource::SeedFromSystem()
{
    std::random_device device;
    // One draw supplies the upper 32 bits of the seed, the other the lower.
    _engine.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

int RandomSource::GetRandomValue(int left, int right)
{
    if (right <= left)
        return left;
    // Span in 64 bits: [INT_MIN, INT_MAX) does not fit an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(right) - left);
    // For [3, 6) the span is 3, the offset 0 to 2 and the result 3 to 5.
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(left) + static_cast<std::int64_t>(pick(_engine)));
}

int RandomSource::GetRandomValueInRange(int left, int right)
{
    if (right <= left)
        return left;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(right) - left);
    // No minus one, since `right` counts: [3, 6] gives offsets 0 to 3.
    std::uniform_int_distribution<std::uint64_t> pick(0, span);
    return static_cast<int>(static_cast<std::int64_t>(left) + static_cast<std::int64_t>(pick(_engine)));
}

}
