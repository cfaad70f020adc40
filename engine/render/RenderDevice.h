#pragma once
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class World;

// The drawing a backend offers beyond the frame: off-screen colour textures that the
// main camera can be drawn into once and that a four-tap filter can blur. Targets are
// ids; 0 is no target.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // A target of that size (at least 1 x 1), or 0 when none can be made.
    virtual int CreateTarget(int width, int height) = 0;
    virtual void ReleaseTarget(int target) = 0;
    // Draws what the main camera sees on the layers of `layerMask` (sprites and camera
    // canvases; overlay canvases never) into the target, scaled to its size.
    virtual void RenderCamera(World& world, std::uint32_t layerMask, int target) = 0;
    virtual void CopyTarget(int from, int to) = 0;
    // One filtering: each texel of `to` is the mean of `from` sampled (bilinearly, clamped
    // at the edges) at the four offsets, in texels.
    virtual void FilterTarget(int from, int to, const std::array<Vector2, 4>& taps) = 0;
};

// Keeps count of what was asked and draws nothing: the device of headless runs and tests.
class RecordingRenderDevice final : public IRenderDevice {
public:
    int CreateTarget(int width, int height) override;
    void ReleaseTarget(int target) override;
    void RenderCamera(World& world, std::uint32_t layerMask, int target) override;
    void CopyTarget(int from, int to) override;
    void FilterTarget(int from, int to, const std::array<Vector2, 4>& taps) override;

    struct Target {
        int id = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Target> liveTargets;
    int created = 0;
    int renders = 0;
    int copies = 0;
    int filterings = 0;
    std::uint32_t lastLayerMask = 0;
    std::array<Vector2, 4> lastTaps {};

private:
    int _nextId = 1;
};

// The current world's device: one set for the world, else its backend's, else the world's
// recording device.
class Graphics {
public:
    static IRenderDevice& Device();
    // A device for the current world in place of its backend's; nullptr takes it away.
    static void SetDevice(IRenderDevice* device);
    // Bumped whenever the world's device changes, so targets of a gone device are not
    // released on it.
    static int DeviceGeneration();
    static RecordingRenderDevice& Recording();
};

// An off-screen target owned by its holder: released when the holder lets go.
class RenderTexture {
public:
    RenderTexture() = default;
    // A target of the size; an empty texture when the device can make none.
    static RenderTexture Create(int width, int height);
    ~RenderTexture() { Release(); }
    RenderTexture(RenderTexture&& other) noexcept { *this = std::move(other); }
    RenderTexture& operator=(RenderTexture&& other) noexcept;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int GetId() const { return _id; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    bool IsValid() const { return _id != 0; }
    void Release();

private:
    int _id = 0;
    int _width = 0;
    int _height = 0;
    int _generation = -1;
};

}
