/*
 * Fills the interface settings from JSON: the generic field reader takes the plain members first,
 * then the values with shapes of their own are read by hand and the blur factor is brought into
 * range. ReadColor and ReadLayerMask collect into locals and write the caller's variable only
 * after the whole value has passed. They return true only when they wrote it; an absent key
 * returns false without a warning.
 */
#include "windows/CommonInterfaceSettings.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Zembra::Main::Windows {

bool ReadColor(const Engine::JsonReader& json, std::string_view key, Engine::Color& color)
{
    const Engine::Json* value = json.Find(key);
    if (!value)
        return false;
    // Channels the value leaves out keep these seeds. Alpha starts at 1, not at the default's
    // alpha, so [0.1, 0.2, 0.3] comes out opaque even when the default has 0.7.
    float channels[4] = { color.r, color.g, color.b, 1 };
    bool valid = false;
    if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        valid = true;
        for (std::size_t i = 0; i < value->size(); ++i) {
            // Once an entry fails, valid stays false and later entries are no longer converted.
            valid = valid && (*value)[i].is_number();
            if (valid)
                channels[i] = (*value)[i].get<float>();
        }
    } else if (value->is_object()) {
        valid = true;
        const char* names[4] = { "r", "g", "b", "a" };
        for (int i = 0; i < 4; ++i)
            if (value->contains(names[i])) {
                valid = valid && (*value)[names[i]].is_number();
                if (valid)
                    channels[i] = (*value)[names[i]].get<float>();
            }
    }
    if (!valid) {
        json.Warn(key, "expected a colour [r, g, b, a] of numbers from 0 to 1; kept the default");
        return false;
    }
    // Numbers outside the range are clamped without a warning, so 1.5 is stored as 1.
    for (float& channel : channels)
        channel = std::clamp(channel, 0.0f, 1.0f);
    color = { channels[0], channels[1], channels[2], channels[3] };
    return true;
}

bool ReadLayerMask(const Engine::JsonReader& json, std::string_view key, std::uint32_t& mask)
{
    const Engine::Json* value = json.Find(key);
    if (!value)
        return false;
    // The bound is tested on 64 bits before narrowing; 4294967296 would otherwise wrap to 0.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() <= 0xffffffffu) {
        mask = static_cast<std::uint32_t>(value->get<std::uint64_t>());
        return true;
    }
    if (value->is_array()) {
        std::uint32_t layers = 0;
        for (const auto& layer : *value) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
                json.Warn(key, "expected layers from 0 to 31; kept the default");
                return false;
            }
            // The layers are combined with OR: [0, 1, 2] gives 1 | 2 | 4 = 7, a repeated layer
            // changes nothing, and an empty list gives 0.
            layers |= 1u << layer.get<int>();
        }
        mask = layers;
        return true;
    }
    json.Warn(key, "expected a list of layers or a bit mask; kept the default");
    return false;
}

void CommonInterfaceSettings::Load(const Engine::JsonReader& json)
{
    MyGame::Core::AssetFields::Read(json, *this);
    ReadColor(json, "DefaultBlackoutColor", DefaultBlackoutColor);
    // This has to follow the field reader, which fills BlurFactor: -3 becomes 0 and 20 becomes 16.
    if (BlurFactor < 0) {
        json.Warn("BlurFactor", "expected 0 or more passes; 0 used");
        BlurFactor = 0;
    } else if (BlurFactor > MaxBlurFactor) {
        json.Warn("BlurFactor", Engine::Str("expected at most ", MaxBlurFactor, " passes; ", MaxBlurFactor, " used"));
        BlurFactor = MaxBlurFactor;
    }
    ReadLayerMask(json, "LayerMask", LayerMask);
}

void InterfaceSettings::Load(const Engine::JsonReader& json)
{
    MyGame::Core::AssetFields::Read(json, *this);
}

}
