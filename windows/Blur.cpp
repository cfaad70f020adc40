/*
 * Draws the main camera into an off-screen texture, blurs it there and puts the result on the
 * image. UpdateState drives it: it switches component and image, initializes on first use, then
 * calls Bake, which renders and passes on to BlurTexture. The tap offsets are derived from the
 * offset factor, so the two must change together.
 */
#include "windows/Blur.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RawImage.h"
#include "windows/CommonInterfaceSettings.h"

namespace Zembra::Main::Windows {

void Blur::Created()
{
    SetEnabled(false);
    if (_image)
        _image->SetEnabled(false);
    BuildOffsets();
}

void Blur::SetOffsetFactor(float offset)
{
    _offsetFactor = offset;
    BuildOffsets();
}

void Blur::BuildOffsets()
{
    float o = _offsetFactor;
    // The taps are the corners of a square around the sampled point: a factor of 0.5 gives (-0.5,
    // -0.5), (-0.5, 0.5), (0.5, 0.5) and (0.5, -0.5).
    _offsetArray = { { { -o, -o }, { -o, o }, { o, o }, { o, -o } } };
}

void Blur::Enabled()
{
    if (!_isInitialized)
        Initialize();
}

void Blur::Initialize()
{
    const Engine::Screen& screen = GetWorld().GetScreen();
    _renderTexture = Engine::RenderTexture::Create(screen.GetWidth(), screen.GetHeight());
    _mainCamera = &GetWorld().GetMainCamera();
    if (!_useInspectorFactorBlur)
        SetFactor(CommonInterfaceSettings::Instance().BlurFactor);
    _isInitialized = true;
}

void Blur::UpdateState(bool isEnabled)
{
    SetEnabled(isEnabled);
    if (_image) {
        _image->SetEnabled(isEnabled);
        _image->SetTexture(&_renderTexture);
    }
    // The overlay may still be switched off, so Enabled has not run.
    if (isEnabled && !_isInitialized)
        Initialize();
    if (isEnabled)
        Bake();
}

void Blur::Bake()
{
    if (!_renderTexture.IsValid() || !_mainCamera)
        return;
    // The camera is borrowed for one render. Its own mask has to be put back afterwards, or later
    // frames would be drawn with the snapshot's layers.
    std::uint32_t ownMask = _mainCamera->GetLayerMask();
    _mainCamera->SetLayerMask(CommonInterfaceSettings::Instance().LayerMask | _additionalLayers);
    Engine::Graphics::Device().RenderCamera(GetWorld(), _mainCamera->GetLayerMask(), _renderTexture.GetId());
    _mainCamera->SetLayerMask(ownMask);
    BlurTexture();
    if (_image)
        _image->SetTexture(&_renderTexture);
}

void Blur::BlurTexture()
{
    Engine::IRenderDevice& device = Engine::Graphics::Device();
    auto a = Engine::RenderTexture::Create(_renderTexture.GetWidth(), _renderTexture.GetHeight());
    auto b = Engine::RenderTexture::Create(_renderTexture.GetWidth(), _renderTexture.GetHeight());
    if (!a.IsValid() || !b.IsValid())
        return;
    device.CopyTarget(_renderTexture.GetId(), a.GetId());
    // Each pass filters from a to b and back, so the result is in a whatever the count: a factor
    // of 2 makes four filter calls, and 0 copies the picture through unblurred.
    for (int pass = 0; pass < _factor; ++pass) {
        device.FilterTarget(a.GetId(), b.GetId(), _offsetArray);
        device.FilterTarget(b.GetId(), a.GetId(), _offsetArray);
    }
    device.CopyTarget(a.GetId(), _renderTexture.GetId());
}

void Blur::Destroyed()
{
    // The image was given a pointer to this object's texture, so it lets go before the texture is
    // released.
    if (_image)
        _image->SetTexture(nullptr);
    _renderTexture.Release();
}

}
