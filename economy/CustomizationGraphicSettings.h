#pragma once
#include "core/settings/MySettingsAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Economy {

// The pictures of the customization elements (resource "CustomizationGraphicSettings"):
// for each element name, the sprite the shop and the gift window show.
class CustomizationGraphicSettings : public Core::MySettingsAsset<CustomizationGraphicSettings> {
public:
    static constexpr const char* ResourceName = "CustomizationGraphicSettings";

    struct CustomizationGraphicElement {
        std::string Name;
        // A sprite name of assets/art/manifest.json.
        std::string Resource;
    };

    void Load(const Engine::JsonReader& json);

    // The picture of the first entry with this name; empty without one.
    std::string GetResource(std::string_view name) const;
    const std::vector<CustomizationGraphicElement>& Elements() const { return _elements; }

private:
    std::vector<CustomizationGraphicElement> _elements;
};

}
