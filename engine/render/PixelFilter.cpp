/*
 * Blurs an image by averaging four bilinear samples around each pixel. When the taps are the
 * corners of a box centred on the pixel, the work splits into a row pass and a column pass with
 * integer weights, the first feeding the second through a buffer. Other layouts are sampled tap by
 * tap in floating point, which costs more per pixel. Both ways repeat the edge pixels outward and
 * treat the four 8-bit channels alike.
 */
#include "engine/render/PixelFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    // Keyed by offset, so taps that touch the same pixel add up. Distance 0.5 gives -1: 0.25, 0:
    // 0.25 + 0.25 = 0.5 and 1: 0.25; distance 0 puts the whole weight on offset 0.
    std::map<int, float> weights;
    for (float tap : { -distance, distance }) {
        float whole = std::floor(tap);
        float fraction = tap - whole;
        weights[static_cast<int>(whole)] += 0.5f * (1 - fraction);
        weights[static_cast<int>(whole) + 1] += 0.5f * fraction;
    }
    std::vector<Weight> kernel;
    // Whole distances leave neighbours of weight 0; dropping them spares the passes useless reads
    // and a wider reach.
    for (auto [offset, weight] : weights)
        if (weight > 0)
            kernel.push_back({ offset, weight });
    return kernel;
}

// Rounds and clamps each channel before shifting it into its byte, so a sum slightly off the range
// cannot spill into the next channel.
std::uint32_t Pack(const float channel[4])
{
    std::uint32_t packed = 0;
    for (int c = 0; c < 4; ++c) {
        auto value = static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(channel[c])), 0, 255));
        packed |= value << (c * 8);
    }
    return packed;
}

struct FixedWeight {
    int offset;
    std::uint32_t weight; // out of 256
};

// The kernel's weights in 1/256ths, adding up to exactly 256 so flat areas stay as they are.
std::vector<FixedWeight> ToFixed(const std::vector<Weight>& kernel)
{
    std::vector<FixedWeight> fixed;
    int total = 0;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < kernel.size(); ++i) {
        int weight = static_cast<int>(std::lround(kernel[i].weight * 256));
        fixed.push_back({ kernel[i].offset, static_cast<std::uint32_t>(weight) });
        total += weight;
        if (kernel[i].weight > kernel[largest].weight)
            largest = i;
    }
    // The heaviest weight absorbs the rounding error, where it shows least. Distance 1/3 gives
    // about 42.7, 170.7 and 42.7, rounded to 43, 171 and 43; that is 257, so the middle one
    // becomes 170. The sum is signed because the correction can be negative.
    fixed[largest].weight = static_cast<std::uint32_t>(static_cast<int>(fixed[largest].weight) + 256 - total);
    return fixed;
}

// Red and blue, then alpha and green, each in its own 16-bit lane: one multiply weighs two
// channels, and 255 x 256 plus the rounding still fits a lane.
inline void Accumulate(std::uint32_t pixel, std::uint32_t weight, std::uint32_t& redBlue, std::uint32_t& alphaGreen)
{
    redBlue += (pixel & 0x00ff00ffu) * weight;
    alphaGreen += ((pixel >> 8) & 0x00ff00ffu) * weight;
}

// Adds half of 256 to each lane, then divides by 256. Red and blue are shifted down into place;
// alpha and green were shifted down by 8 beforehand, so the upper byte of their lanes is already
// where it belongs. A full channel gives 255 x 256 + 128 = 65408, whose upper byte is 255 again.
inline std::uint32_t Finish(std::uint32_t redBlue, std::uint32_t alphaGreen)
{
    redBlue += 0x00800080u;
    alphaGreen += 0x00800080u;
    return ((redBlue >> 8) & 0x00ff00ffu) | (alphaGreen & 0xff00ff00u);
}

// Runs the kernel along rows (horizontal) or columns, edges repeated.
void Pass(const std::uint32_t* source, std::uint32_t* target, int width, int height,
    const std::vector<FixedWeight>& kernel, bool horizontal)
{
    int reach = 0;
    for (const FixedWeight& w : kernel)
        reach = std::max(reach, std::abs(w.offset));
    if (horizontal) {
        // The row is copied with its end pixels repeated, so the inner loop needs no clamping.
        // With width 4 and reach 1 it holds pixels 0, 0, 1, 2, 3, 3. The kernel's offsets are then
        // shifted by the reach to stay at 0 or above.
        std::vector<std::uint32_t> padded(static_cast<std::size_t>(width + 2 * reach));
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* row = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = -reach; x < width + reach; ++x)
                padded[static_cast<std::size_t>(x + reach)] = row[std::clamp(x, 0, width - 1)];
            std::uint32_t* out = target + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x) {
                std::uint32_t redBlue = 0, alphaGreen = 0;
                for (const FixedWeight& w : kernel)
                    Accumulate(padded[static_cast<std::size_t>(x + reach + w.offset)], w.weight, redBlue, alphaGreen);
                out[x] = Finish(redBlue, alphaGreen);
            }
        }
        return;
    }
    // Clamping picks one source row per weight for the whole output row, so the inner loop only
    // walks along memory. Earlier output rows are still needed as input here, so source and target
    // must be different buffers.
    std::vector<const std::uint32_t*> rows(kernel.size());
    for (int y = 0; y < height; ++y) {
        for (std::size_t k = 0; k < kernel.size(); ++k)
            rows[k] = source
                + static_cast<std::size_t>(std::clamp(y + kernel[k].offset, 0, height - 1))
                    * static_cast<std::size_t>(width);
        std::uint32_t* out = target + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            std::uint32_t redBlue = 0, alphaGreen = 0;
            for (std::size_t k = 0; k < kernel.size(); ++k)
                Accumulate(rows[k][x], kernel[k].weight, redBlue, alphaGreen);
            out[x] = Finish(redBlue, alphaGreen);
        }
    }
}

float Channel(const std::vector<std::uint32_t>& source, int width, int height, int x, int y, int c)
{
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return static_cast<float>(
        (source[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] >> (c * 8))
        & 0xffu);
}

bool IsBox(const std::array<Vector2, 4>& taps, Vector2& half)
{
    // The first tap sets the half size that the others must match, apart from sign.
    half = { std::fabs(taps[0].x), std::fabs(taps[0].y) };
    int corners = 0;
    for (const Vector2& tap : taps) {
        if (std::fabs(std::fabs(tap.x) - half.x) > 1e-6f || std::fabs(std::fabs(tap.y) - half.y) > 1e-6f)
            return false;
        // One bit per quadrant: (-,-) is bit 0, (+,-) bit 1, (-,+) bit 2 and (+,+) bit 3. Only
        // four different corners give 15; a doubled corner leaves a bit unset. Four taps at the
        // centre all land on bit 3, hence the separate test for zero.
        corners |= 1 << ((tap.x < 0 ? 0 : 1) + (tap.y < 0 ? 0 : 2));
    }
    return corners == 15 || (half.x == 0 && half.y == 0);
}

}

void FilterFourTaps(const std::vector<std::uint32_t>& source, std::vector<std::uint32_t>& target, int width, int height,
    const std::array<Vector2, 4>& taps)
{
    // A negative side counts as 0. The target gets its size even when the source is too short to
    // be filtered.
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    target.resize(count);
    if (count == 0 || source.size() < count)
        return;
    Vector2 half;
    if (IsBox(taps, half)) {
        std::vector<std::uint32_t> rows(count);
        Pass(source.data(), rows.data(), width, height, ToFixed(SymmetricKernel(half.x)), true);
        Pass(rows.data(), target.data(), width, height, ToFixed(SymmetricKernel(half.y)), false);
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[4] = { 0, 0, 0, 0 };
            for (const Vector2& tap : taps) {
                float fx = static_cast<float>(x) + tap.x, fy = static_cast<float>(y) + tap.y;
                // Rounds down rather than towards zero, so the fractions stay between 0 and 1 left
                // of the image too: x 0 with a tap at -0.5 gives x0 -1 and tx 0.5, both samples
                // then clamped to column 0.
                int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
                for (int c = 0; c < 4; ++c) {
                    float top = Channel(source, width, height, x0, y0, c) * (1 - tx)
                        + Channel(source, width, height, x0 + 1, y0, c) * tx;
                    float bottom = Channel(source, width, height, x0, y0 + 1, c) * (1 - tx)
                        + Channel(source, width, height, x0 + 1, y0 + 1, c) * tx;
                    sum[c] += (top * (1 - ty) + bottom * ty) / 4;
                }
            }
            target[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]
                = Pack(sum);
        }
}

}
