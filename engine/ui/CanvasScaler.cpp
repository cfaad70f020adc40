/*
 * Computes how many screen pixels one canvas unit takes, either as a constant or by comparing the
 * screen with the reference resolution. The setters keep their values in range, so the divisions
 * and logarithms below stay defined.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    // Both sizes are divisors in GetScaleFactor and must not reach zero.
    _referenceResolution = { std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f) };
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _match = std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::SetConstantScaleFactor(float factor)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(factor > 0) || !std::isfinite(factor)) {
        Log::Warning(Str("CanvasScaler: expected a scale factor above 0, got ", factor, "; kept ", _constantFactor));
        return;
    }
    _constantFactor = factor;
}

float CanvasScaler::GetScaleFactor(Vector2 screenSize) const
{
    if (_scaleMode == ScaleMode::ConstantPixelSize)
        return _constantFactor;
    // A screen of zero size counts as one pixel, which keeps the factor above zero for callers
    // that divide by it.
    float byWidth = std::max(screenSize.x, 1.0f) / _referenceResolution.x;
    float byHeight = std::max(screenSize.y, 1.0f) / _referenceResolution.y;
    switch (_matchMode) {
    case ScreenMatchMode::Expand:
        // For a 1080 x 2400 screen and a 1080 x 1920 reference the ratios are 1 and 1.25. Expand
        // takes 1 (canvas 1080 x 2400), Shrink 1.25 (canvas 864 x 1920).
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) * (1 - _match) + std::log2(byHeight) * _match);
}

float CanvasScaler::GetScaleFactor() const
{
    const Screen& screen = GetWorld().GetScreen();
    return GetScaleFactor({ static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()) });
}

}
