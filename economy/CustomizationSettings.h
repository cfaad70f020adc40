#pragma once
#include "core/settings/MySettingsAsset.h"
#include "economy/CustomizationElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Economy {

// The customization catalogue (resource "CustomizationSettings"): every card back and table
// colour in display order, and the elements every new player is given. An entry with a
// missing or bad name, type, receive type or value is skipped with a warning naming its
// field, and so is a second entry of the same name.
class CustomizationSettings : public Core::MySettingsAsset<CustomizationSettings> {
public:
    static constexpr const char* ResourceName = "CustomizationSettings";

    void Load(const Engine::JsonReader& json);

    const std::vector<CustomizationElement>& Elements() const { return _elements; }
    const std::vector<std::string>& DefaultElements() const { return _defaultElements; }

    // The elements of a type, in catalogue order.
    std::vector<CustomizationElement> GetElements(CustomizationType type) const;
    // The first element of the type with exactly this name, or nullptr.
    const CustomizationElement* GetElement(CustomizationType type, std::string_view name) const;
    // The first element of any type with this name, or nullptr.
    const CustomizationElement* GetElement(std::string_view name) const;
    // The first element of the type (in catalogue order) that the default list names; empty
    // when it names none.
    std::string GetDefaultElementsNames(CustomizationType type) const;

private:
    std::vector<std::string> _defaultElements;
    std::vector<CustomizationElement> _elements;
};

}
