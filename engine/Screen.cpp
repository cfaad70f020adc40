/*
 * Stores the surface size and insets after clamping them, and raises OnChanged only when the
 * clamped values differ from the stored ones. The new values are set before Emit, so listeners
 * already read them.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

void Screen::SetSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    OnChanged.Emit();
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets)
{
    SafeAreaInsets clamped { std::max(insets.top, 0.0f), std::max(insets.bottom, 0.0f), std::max(insets.left, 0.0f),
        std::max(insets.right, 0.0f) };
    if (clamped == _insets)
        return;
    _insets = clamped;
    OnChanged.Emit();
}

Rect Screen::GetSafeArea() const
{
    // Insets of 600 on both sides of a 1080 pixel width give 0, not -120.
    float width = std::max(static_cast<float>(_width) - _insets.left - _insets.right, 0.0f);
    float height = std::max(static_cast<float>(_height) - _insets.top - _insets.bottom, 0.0f);
    return { _insets.left, _insets.top, width, height };
}

}
