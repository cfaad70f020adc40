/*
 * Provides the shared system clock and the fake clock's default start and stepping.
 */
#include "engine/WallClock.h"

namespace Engine {

const SystemWallClock& SystemWallClock::Instance()
{
    static const SystemWallClock clock;
    return clock;
}

WallTime FakeWallClock::DefaultStart()
{
    return WallTime(std::chrono::seconds(1704067200));
}

void FakeWallClock::Advance(double seconds)
{
    // The cast drops any fraction finer than the clock's tick.
    _now += std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

}
