/*
 * Maps between world units and screen pixels, using one scale for both axes, taken from the
 * screen's height. The screen is read on each call, so a resize takes effect at once.
 */
#include "engine/Camera.h"

#include "engine/Log.h"
#include "engine/Screen.h"

#include <cmath>

namespace Engine {

void Camera::SetOrthographicSize(float size)
{
    // The size is a divisor in GetPixelsPerUnit, so zero, NaN and infinity must not get in.
    if (!std::isfinite(size) || size <= 0) {
        Log::Warning(
            Str("Camera::SetOrthographicSize: expected a size above 0, got ", size, "; kept ", _orthographicSize));
        return;
    }
    _orthographicSize = size;
}

float Camera::GetAspect() const
{
    return static_cast<float>(_screen.GetWidth()) / static_cast<float>(_screen.GetHeight());
}

Vector2 Camera::GetWorldSize() const
{
    float height = 2 * _orthographicSize;
    return { height * GetAspect(), height };
}

float Camera::GetPixelsPerUnit() const
{
    return static_cast<float>(_screen.GetHeight()) / (2 * _orthographicSize);
}

Vector2 Camera::WorldToScreen(Vector2 world) const
{
    float ppu = GetPixelsPerUnit();
    float x = (world.x - _position.x) * ppu + static_cast<float>(_screen.GetWidth()) / 2;
    // At height 1000 and size 5 a unit is 100 pixels, so a point 2 units above the camera lands at
    // 500 - 200 = 300.
    float y = static_cast<float>(_screen.GetHeight()) / 2 - (world.y - _position.y) * ppu;
    return { x, y };
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const
{
    float ppu = GetPixelsPerUnit();
    float x = (screen.x - static_cast<float>(_screen.GetWidth()) / 2) / ppu + _position.x;
    float y = (static_cast<float>(_screen.GetHeight()) / 2 - screen.y) / ppu + _position.y;
    return { x, y };
}

bool Camera::Sees(int layer) const
{
    // Shifting a 32-bit mask by a negative count or by 32 or more is undefined.
    if (layer < 0 || layer > 31)
        return false;
    return (_layerMask >> layer) & 1u;
}

}
