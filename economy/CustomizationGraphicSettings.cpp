/*
 * Reads the name and picture pairs, keeping only entries with both fields, and finds a picture by
 * scanning them in file order.
 */
#include "economy/CustomizationGraphicSettings.h"

namespace MyGame::Economy {

void CustomizationGraphicSettings::Load(const Engine::JsonReader& json)
{
    for (const Engine::JsonReader& entry : json.Array("elements")) {
        CustomizationGraphicElement element;
        bool ok = entry.Read("Name", element.Name);
        // The read stands before "&& ok" so that it still runs after a bad Name, and one load
        // reports both fields.
        ok = entry.Read("Resource", element.Resource) && ok;
        entry.CheckKnown({ "Name", "Resource" });
        for (const char* required : { "Name", "Resource" })
            if (!entry.Has(required)) {
                entry.Warn(required, "missing; the entry was skipped");
                ok = false;
            }
        if (ok)
            _elements.push_back(std::move(element));
    }
    json.CheckKnown({ "elements" });
}

std::string CustomizationGraphicSettings::GetResource(std::string_view name) const
{
    for (const CustomizationGraphicElement& element : _elements)
        if (element.Name == name)
            return element.Resource;
    return {};
}

}
