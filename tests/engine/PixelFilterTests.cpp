/*
 * Checks a four-tap pixel filter on tiny images whose results can be worked out by hand, and then
 * the ownership of render targets. The filter tests pass source pixels, size and tap offsets and
 * read the brightness of the result. The texture test counts the live targets of a recording
 * device before and after a texture is created, moved and released.
 */
#include "engine/render/PixelFilter.h"
#include "engine/render/RenderDevice.h"

#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Multiplying by 0x010101 repeats the value in the three low bytes, under a full alpha byte. The
// value must lie between 0 and 255, or it would carry into the next channel.
std::uint32_t Grey(int value)
{
    return 0xff000000u | static_cast<std::uint32_t>(value) * 0x010101u;
}
int Level(std::uint32_t pixel)
{
    // The lowest byte is enough, because the colour channels of a grey pixel are equal.
    return static_cast<int>(pixel & 0xffu);
}

const std::array<Engine::Vector2, 4> HalfTexelBox { { { -0.5f, -0.5f }, { -0.5f, 0.5f }, { 0.5f, 0.5f },
    { 0.5f, -0.5f } } };

TEST(PixelFilter, SpreadsAPointEvenlyAndKeepsFlatAreas)
{
    std::vector<std::uint32_t> source(25, Grey(0));
    source[12] = Grey(255);
    std::vector<std::uint32_t> target;
    Engine::FilterFourTaps(source, target, 5, 5, HalfTexelBox);
    ASSERT_EQ(target.size(), 25u);
    // Half-texel taps make the kernel [1 2 1] / 4 on each axis.
    EXPECT_EQ(Level(target[12]), 64);
    // A direct neighbour weighs 2/16 and gets 255 * 2 / 16 = 31.9, rounded to 32. The centre
    // weighs 4/16, giving 63.75 and so 64, and a diagonal one 1/16, giving 15.9 and so 16.
    EXPECT_EQ(Level(target[11]), 32);
    EXPECT_EQ(Level(target[13]), 32);
    EXPECT_EQ(Level(target[7]), 32);
    EXPECT_EQ(Level(target[6]), 16);
    EXPECT_EQ(Level(target[0]), 0);
    EXPECT_EQ(target[12] >> 24, 0xffu);

    // The target still holds 25 pixels from the first call, so the filter has to bring it to 4 * 3
    // = 12. The half-transparent colour shows that alpha is filtered like the rest.
    std::vector<std::uint32_t> flat(12, 0x80406020u);
    Engine::FilterFourTaps(flat, target, 4, 3, HalfTexelBox);
    EXPECT_EQ(target, flat);
}

TEST(PixelFilter, SamplesUnevenTapsWhereTheySit)
{
    std::vector<std::uint32_t> row { Grey(10), Grey(20), Grey(30), Grey(40) };
    std::vector<std::uint32_t> target;
    // All four taps one pixel to the right: the row moves left, the edge repeats.
    Engine::FilterFourTaps(row, target, 4, 1, { { { 1, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 } } });
    EXPECT_EQ(Level(target[0]), 20);
    // Pixel 2 reads pixel 3. Pixel 3 would read past the end and gets the last pixel again, so
    // both are 40.
    EXPECT_EQ(Level(target[2]), 40);
    EXPECT_EQ(Level(target[3]), 40);
}

TEST(RenderTexture, ReleasesItsTargetOnceAndNotOnAnotherDevice)
{
    // The world whose device slot the test uses.
    Engine::Headless host;
    auto& recording = Engine::Graphics::Recording();
    std::size_t before = recording.liveTargets.size();
    {
        auto texture = Engine::RenderTexture::Create(0, 20);
        EXPECT_TRUE(texture.IsValid());
        // A width of zero is raised to one.
        EXPECT_EQ(texture.GetWidth(), 1);
        auto moved = std::move(texture);
        // Moving hands the target over and leaves the source invalid, so the end of the block
        // releases it once and not twice.
        EXPECT_FALSE(texture.IsValid());
        EXPECT_EQ(recording.liveTargets.size(), before + 1);
    }
    EXPECT_EQ(recording.liveTargets.size(), before);

    auto kept = Engine::RenderTexture::Create(8, 8);
    Engine::RecordingRenderDevice other;
    Engine::Graphics::SetDevice(&other);
    // The texture was made on the first device, so releasing it while another is set must touch
    // neither: the first still counts it and the second stays empty.
    kept.Release();
    Engine::Graphics::SetDevice(nullptr);
    EXPECT_EQ(recording.liveTargets.size(), before + 1);
    EXPECT_TRUE(other.liveTargets.empty());
}

}
