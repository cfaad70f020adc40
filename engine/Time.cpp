/*
 * Advances both clocks once per BeginFrame: at a scale of 0.5, a real delta of 0.02 adds 0.02 to
 * real time and 0.01 to game time.
 */
#include "engine/Time.h"

#include "engine/Log.h"

#include <cmath>

namespace Engine {

void Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning(Str("Time::SetTimeScale: expected a scale of 0 or more, got ", scale, "; kept ", _timeScale));
        return;
    }
    _timeScale = scale;
}

void Time::BeginFrame(float realDelta)
{
    // A refused delta still counts as a frame, but both clocks stand still; a NaN would stay in
    // the sums for good.
    if (!std::isfinite(realDelta) || realDelta < 0)
        realDelta = 0;
    ++_frameCount;
    _realDeltaTime = realDelta;
    _deltaTime = realDelta * _timeScale;
    _realTime += realDelta;
    _time += _deltaTime;
}

}
