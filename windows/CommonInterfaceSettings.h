#pragma once
#include "core/saves/Fields.h"
#include "core/settings/MySettingsAsset.h"
#include "engine/Color.h"

#include <cstdint>
#include <string>

namespace Zembra::Main::Windows {

// The interface's shared look (resource "CommonInterfaceSettings"):
//
//   { "ButtonAnimator": "Button", "DefaultBlackoutColor": [0.02, 0.05, 0.08, 0.72],
//     "BlurEnabled": true, "BlurFactor": 3, "LayerMask": [0, 1, 2] }
//
// DefaultBlackoutColor is RGBA from 0 to 1 (an array or {"r", "g", "b", "a"}); LayerMask
// lists the layers (0 to 31) drawn into the blurred snapshot, or gives the bits as a number.
class CommonInterfaceSettings : public MyGame::Core::MySettingsAsset<CommonInterfaceSettings> {
public:
    static constexpr const char* ResourceName = "CommonInterfaceSettings";
    // More blur passes than this cost frames without looking any different.
    static constexpr int MaxBlurFactor = 16;

    // The colour and the mask have shapes of their own and are read by hand.
    static constexpr auto Fields()
    {
        using MyGame::Core::Field;
        using MyGame::Core::Known;
        using S = CommonInterfaceSettings;
        return std::tuple { Field("ButtonAnimator", &S::ButtonAnimator), Known("DefaultBlackoutColor"),
            Field("BlurEnabled", &S::BlurEnabled), Field("BlurFactor", &S::BlurFactor), Known("LayerMask") };
    }
    void Load(const Engine::JsonReader& json);

    // A button animation set; the game does not read it.
    std::string ButtonAnimator;
    Engine::Color DefaultBlackoutColor { 0, 0, 0, 0.7f };
    bool BlurEnabled = false;
    int BlurFactor = 2;
    std::uint32_t LayerMask = 1u;
};

// The interface's button press animation (resource "InterfaceSettings"):
// { "ButtonAnimator": "Button" }, the name of an animator controller.
class InterfaceSettings : public MyGame::Core::MySettingsAsset<InterfaceSettings> {
public:
    static constexpr const char* ResourceName = "InterfaceSettings";

    static constexpr auto Fields()
    {
        return std::tuple { MyGame::Core::Field("ButtonAnimator", &InterfaceSettings::ButtonAnimator) };
    }
    void Load(const Engine::JsonReader& json);

    std::string ButtonAnimator;
};

// Reads an RGBA colour (array of three or four numbers, or an object of r, g, b, a) from
// the key; keeps `color` and warns when the value is of another shape.
bool ReadColor(const Engine::JsonReader& json, std::string_view key, Engine::Color& color);
// Reads a layer mask (array of layers 0 to 31, or the bits as a number).
bool ReadLayerMask(const Engine::JsonReader& json, std::string_view key, std::uint32_t& mask);

}
