#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Math.h"
#include "engine/render/RenderDevice.h"

#include <array>
#include <cstdint>

namespace Engine {
class Camera;
class RawImage;
}

namespace Zembra::Main::Windows {

// The blurred snapshot of the scene on the overlay. Switched on, it draws the main camera
// once into a screen-sized off-screen texture (layers of CommonInterfaceSettings.LayerMask
// plus its own additional ones; overlay canvases such as the windows never), blurs it with
// `factor` passes of the four-tap filter and shows it still on its image until the next
// bake. The texture is made at the first switch-on with the screen's size then and kept
// until the blur is destroyed.
class Blur : public MyGame::Core::MyBehaviour {
public:
    void SetImage(Engine::RawImage* image) { _image = image; }
    Engine::RawImage* GetImage() const { return _image; }
    int GetFactor() const { return _factor; }
    void SetFactor(int factor) { _factor = factor < 0 ? 0 : factor; }
    // Keep the own factor instead of taking CommonInterfaceSettings.BlurFactor.
    void SetUseInspectorFactorBlur(bool use) { _useInspectorFactorBlur = use; }
    std::uint32_t GetAdditionalLayers() const { return _additionalLayers; }
    void SetAdditionalLayers(std::uint32_t layers) { _additionalLayers = layers; }
    // Tap distance in texels; the taps are rebuilt from it.
    void SetOffsetFactor(float offset);
    const std::array<Engine::Vector2, 4>& GetOffsets() const { return _offsetArray; }

    bool IsInitialized() const { return _isInitialized; }
    const Engine::RenderTexture& GetTexture() const { return _renderTexture; }

    // Switches the blur and its image on or off; on, it bakes a fresh snapshot.
    void UpdateState(bool isEnabled);

protected:
    void Created() override;
    void Enabled() override;
    void Destroyed() override;

private:
    void Initialize();
    void Bake();
    void BlurTexture();
    void BuildOffsets();

    bool _isInitialized = false;
    Engine::Camera* _mainCamera = nullptr;
    Engine::RenderTexture _renderTexture;
    std::array<Engine::Vector2, 4> _offsetArray {};
    Engine::RawImage* _image = nullptr;
    int _factor = 2;
    bool _useInspectorFactorBlur = false;
    std::uint32_t _additionalLayers = 0;
    float _offsetFactor = 0.5f;
};

}
