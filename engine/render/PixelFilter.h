#pragma once
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

// One four-tap filtering of 0xAARRGGBB pixels: each output pixel is the mean of the input
// sampled bilinearly at the four offsets (in pixels), edges clamped. The usual box of taps
// (-o,-o) (-o,+o) (+o,+o) (+o,-o) runs as two one-dimensional passes.
void FilterFourTaps(const std::vector<std::uint32_t>& source, std::vector<std::uint32_t>& target, int width, int height,
    const std::array<Vector2, 4>& taps);

}
