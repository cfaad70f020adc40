#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <utility>

namespace Engine {

int RecordingRenderDevice::CreateTarget(int width, int height)
{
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
struct DeviceSlot {
    IRenderDevice* device = nullptr;
    int generation = 0;
};
DeviceSlot& Slot()
{
    static DeviceSlot slot;
    return slot;
}
}

RecordingRenderDevice& Graphics::Recording()
{
    static RecordingRenderDevice recording;
    return recording;
}

IRenderDevice& Graphics::Device()
{
    IRenderDevice* device = Slot().device;
    return device ? *device : Recording();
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
    if (_id != 0 && _generation == Graphics::DeviceGeneration())
        Graphics::Device().ReleaseTarget(_id);
    _id = 0;
    _width = 0;
    _height = 0;
}

}
