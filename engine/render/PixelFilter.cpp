#include "engine/render/PixelFilter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

namespace {

struct Weight {
    int offset;
    float weight;
};

// The 1D kernel of two taps at -d and +d, each sampled linearly, weights adding to 1.
std::vector<Weight> SymmetricKernel(float distance)
{
    std::map<int, float> weights;
    for (float tap : { -distance, distance }) {
        float whole = std::floor(tap);
        float fraction = tap - whole;
        weights[static_cast<int>(whole)] += 0.5f * (1 - fraction);
        weights[static_cast<int>(whole) + 1] += 0.5f * fraction;
    }
    std::vector<Weight> kernel;
    for (auto [offset, weight] : weights)
        if (weight > 0)
            kernel.push_back({ offset, weight });
    return kernel;
}

std::uint32_t Pack(const float channel[4])
{
    std::uint32_t packed = 0;
    for (int c = 0; c < 4; ++c) {
        auto value = static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(channel[c])), 0, 255));
        packed |= value << (c * 8);
    }
    return packed;
}

// Runs the kernel along rows (horizontal) or columns.
void Pass(const std::uint32_t* source, std::uint32_t* target, int width, int height, const std::vector<Weight>& kernel,
    bool horizontal)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[4] = { 0, 0, 0, 0 };
            for (const Weight& w : kernel) {
                int sx = horizontal ? std::clamp(x + w.offset, 0, width - 1) : x;
                int sy = horizontal ? y : std::clamp(y + w.offset, 0, height - 1);
                std::uint32_t pixel = source[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)];
                for (int c = 0; c < 4; ++c)
                    sum[c] += static_cast<float>((pixel >> (c * 8)) & 0xffu) * w.weight;
            }
            target[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = Pack(sum);
        }
}

float Channel(const std::vector<std::uint32_t>& source, int width, int height, int x, int y, int c)
{
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return static_cast<float>((source[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] >> (c * 8)) & 0xffu);
}

bool IsBox(const std::array<Vector2, 4>& taps, Vector2& half)
{
    half = { std::fabs(taps[0].x), std::fabs(taps[0].y) };
    int corners = 0;
    for (const Vector2& tap : taps) {
        if (std::fabs(std::fabs(tap.x) - half.x) > 1e-6f || std::fabs(std::fabs(tap.y) - half.y) > 1e-6f)
            return false;
        corners |= 1 << ((tap.x < 0 ? 0 : 1) + (tap.y < 0 ? 0 : 2));
    }
    return corners == 15 || (half.x == 0 && half.y == 0);
}

}

void FilterFourTaps(const std::vector<std::uint32_t>& source, std::vector<std::uint32_t>& target, int width, int height,
    const std::array<Vector2, 4>& taps)
{
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    target.resize(count);
    if (count == 0 || source.size() < count)
        return;
    Vector2 half;
    if (IsBox(taps, half)) {
        std::vector<std::uint32_t> rows(count);
        Pass(source.data(), rows.data(), width, height, SymmetricKernel(half.x), true);
        Pass(rows.data(), target.data(), width, height, SymmetricKernel(half.y), false);
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[4] = { 0, 0, 0, 0 };
            for (const Vector2& tap : taps) {
                float fx = static_cast<float>(x) + tap.x, fy = static_cast<float>(y) + tap.y;
                int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
                for (int c = 0; c < 4; ++c) {
                    float top = Channel(source, width, height, x0, y0, c) * (1 - tx) + Channel(source, width, height, x0 + 1, y0, c) * tx;
                    float bottom = Channel(source, width, height, x0, y0 + 1, c) * (1 - tx) + Channel(source, width, height, x0 + 1, y0 + 1, c) * tx;
                    sum[c] += (top * (1 - ty) + bottom * ty) / 4;
                }
            }
            target[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = Pack(sum);
        }
}

}
