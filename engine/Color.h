#pragma once
#include <cstdint>

namespace Engine {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
    // From 8-bit channels, as art tools write them.
    static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
    }
    constexpr Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }

    // Per channel; t outside 0..1 extrapolates, which overshooting easings rely on.
    friend constexpr Color Lerp(Color from, Color to, float t)
    {
        return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t };
    }
    friend constexpr bool operator==(Color x, Color y) = default;
};

}
