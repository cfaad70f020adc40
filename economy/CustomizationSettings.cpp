/*
 * Loads the catalogue entry by entry, keeping an element only after every check has passed, and
 * answers lookups by scanning the kept elements. Catalogue order therefore decides which element a
 * lookup finds first, and loading itself uses the name lookup to refuse duplicates.
 */
#include "economy/CustomizationSettings.h"

#include <algorithm>

namespace MyGame::Economy {

void CustomizationSettings::Load(const Engine::JsonReader& json)
{
    json.Read("defaultElements", _defaultElements);
    for (const Engine::JsonReader& entry : json.Array("elements")) {
        CustomizationElement element;
        bool ok = entry.Read("Name", element.Name);
        // Each read comes before "&& ok", so a failed field does not stop the later ones from
        // being read. The limits are the sizes of AllValues, 2 and 3 here, so a new enumerator has
        // to be listed there as well.
        ok = entry.ReadEnum("Type", element.Type, static_cast<int>(AllValues(CustomizationType {}).size())) && ok;
        ok = entry.ReadEnum("ReceiveType", element.ReceiveType, static_cast<int>(AllValues(ReceiveType {}).size()))
            && ok;
        ok = entry.Read("Value", element.Value) && ok;
        ok = entry.Read("LinkElement", element.LinkElement) && ok;
        entry.CheckKnown({ "Name", "Type", "ReceiveType", "Value", "LinkElement" });
        // LinkElement is not required, as only tables are paired through it.
        for (const char* required : { "Name", "Type", "ReceiveType", "Value" })
            if (!entry.Has(required)) {
                entry.Warn(required, "missing; the element was skipped");
                ok = false;
            }
        if (ok && element.Name.empty()) {
            entry.Warn("Name", "empty; the element was skipped");
            ok = false;
        }
        // Zero is accepted; only values below it are refused.
        if (ok && element.Value < 0) {
            entry.Warn("Value", Engine::Str("cannot be negative, got ", element.Value, "; the element was skipped"));
            ok = false;
        }
        // Only elements already kept are searched, so a skipped entry does not use up its name.
        // The search ignores the type: a table cannot share a name with a card back.
        if (ok && GetElement(element.Name)) {
            entry.Warn("Name", Engine::Str("\"", element.Name, "\" is used twice; only the first counts"));
            ok = false;
        }
        // A half-read element could be sold at the wrong price; the warnings said why.
        if (ok)
            _elements.push_back(std::move(element));
    }
    json.CheckKnown({ "defaultElements", "elements" });
}

// Returns copies, so changing them leaves the catalogue as it was.
std::vector<CustomizationElement> CustomizationSettings::GetElements(CustomizationType type) const
{
    std::vector<CustomizationElement> of;
    std::copy_if(_elements.begin(), _elements.end(), std::back_inserter(of),
        [type](const CustomizationElement& element) { return element.Type == type; });
    return of;
}

// The pointer leads into the element vector and is valid only while that vector is unchanged.
const CustomizationElement* CustomizationSettings::GetElement(CustomizationType type, std::string_view name) const
{
    for (const CustomizationElement& element : _elements)
        if (element.Type == type && element.Name == name)
            return &element;
    return nullptr;
}

const CustomizationElement* CustomizationSettings::GetElement(std::string_view name) const
{
    for (const CustomizationElement& element : _elements)
        if (element.Name == name)
            return &element;
    return nullptr;
}

// With the catalogue holding A before B, both of this type, a default list of B, A still gives A.
std::string CustomizationSettings::GetDefaultElementsNames(CustomizationType type) const
{
    for (const CustomizationElement& element : _elements)
        if (element.Type == type
            && std::find(_defaultElements.begin(), _defaultElements.end(), element.Name) != _defaultElements.end())
            return element.Name;
    return {};
}

}
