/*
 * Chooses the device that takes the current world's off-screen drawing, and ties each render
 * texture to the device choice it was made under. The choice lives in a slot among the world's
 * services, together with a generation that SetDevice raises. A texture notes that number when
 * created and compares it before giving its target back.
 */
#include "engine/render/RenderDevice.h"

#include "engine/Backend.h"
#include "engine/World.h"

#include <algorithm>
#include <utility>

namespace Engine {

int RecordingRenderDevice::CreateTarget(int width, int height)
{
    // Ids start at 1 and are not reused, so 0 stays free to mean no target.
    Target target { _nextId++, std::max(width, 1), std::max(height, 1) };
    liveTargets.push_back(target);
    ++created;
    return target.id;
}

void RecordingRenderDevice::ReleaseTarget(int target)
{
    std::erase_if(liveTargets, [target](const Target& live) { return live.id == target; });
}

void RecordingRenderDevice::RenderCamera(World&, std::uint32_t layerMask, int)
{
    ++renders;
    lastLayerMask = layerMask;
}

void RecordingRenderDevice::CopyTarget(int, int)
{
    ++copies;
}

void RecordingRenderDevice::FilterTarget(int, int, const std::array<Vector2, 4>& taps)
{
    ++filterings;
    lastTaps = taps;
}

namespace {
// The current world's choice of device.
struct DeviceSlot {
    IRenderDevice* device = nullptr;
    int generation = 0;
    RecordingRenderDevice recording;
};
DeviceSlot& Slot()
{
    return World::CurrentServices().Get<DeviceSlot>();
}
}

RecordingRenderDevice& Graphics::Recording()
{
    return Slot().recording;
}

IRenderDevice& Graphics::Device()
{
    DeviceSlot& slot = Slot();
    if (slot.device)
        return *slot.device;
    World* world = World::Current();
    IRenderDevice* backend = world ? world->GetBackend().GetRenderDevice() : nullptr;
    return backend ? *backend : slot.recording;
}

void Graphics::SetDevice(IRenderDevice* device)
{
    Slot().device = device;
    ++Slot().generation;
}

int Graphics::DeviceGeneration()
{
    return Slot().generation;
}

RenderTexture RenderTexture::Create(int width, int height)
{
    RenderTexture texture;
    texture._id = Graphics::Device().CreateTarget(width, height);
    // Without a target the texture keeps size 0 and generation -1. The sizes repeat the device's
    // minimum of 1.
    if (texture._id != 0) {
        texture._width = std::max(width, 1);
        texture._height = std::max(height, 1);
        texture._generation = Graphics::DeviceGeneration();
    }
    return texture;
}

RenderTexture& RenderTexture::operator=(RenderTexture&& other) noexcept
{
    if (this != &other) {
        // The old target must go before its id is overwritten. Emptying the other texture then
        // keeps its destructor from releasing the moved target.
        Release();
        _id = std::exchange(other._id, 0);
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
        _generation = std::exchange(other._generation, -1);
    }
    return *this;
}

void RenderTexture::Release()
{
    // An id means something only to the device that issued it; on another device the same number
    // could be a different target.
    if (_id != 0 && _generation == Graphics::DeviceGeneration())
        Graphics::Device().ReleaseTarget(_id);
    // Clearing the id makes a second release do nothing.
    _id = 0;
    _width = 0;
    _height = 0;
}

}
