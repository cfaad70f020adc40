/*
 * Keeps the back-to-front order of the named layers and turns a name into its index in it. Lookups
 * go through Data, which rereads the settings when the resource generation changes, until Set
 * fixes the order for good.
 */
#include "engine/render/SortingLayers.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Engine {

namespace {
struct LayerData {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> warned;
    int generation = -1;
    bool fixed = false;
};

void EnsureDefault(std::vector<std::string>& names)
{
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
}

LayerData& Data()
{
    static LayerData data;
    if (data.fixed || data.generation == Resources::Generation())
        return data;
    // Noted before loading, so an absent file is not tried again on each lookup; the list is then
    // just "Default".
    data.generation = Resources::Generation();
    data.names.clear();
    data.warned.clear();
    std::string file = Resources::SettingsFile("SortingLayers");
    if (auto json = Resources::LoadJson(file)) {
        ContentProblems logged(ContentProblems::Report::ToWarningLog);
        JsonReader reader(*json, file, logged);
        reader.Read("layers", data.names);
        reader.CheckKnown({ "layers" });
    }
    EnsureDefault(data.names);
    return data;
}
}

const std::vector<std::string>& SortingLayers::Names()
{
    return Data().names;
}

int SortingLayers::IndexOf(std::string_view name)
{
    LayerData& data = Data();
    for (std::size_t i = 0; i < data.names.size(); ++i)
        if (data.names[i] == name)
            return static_cast<int>(i);
    if (!data.warned.contains(name)) {
        data.warned.emplace(name);
        Log::Warning(Str("sorting layer '", name, "' is not in settings/SortingLayers.json; drawn on Default"));
    }
    // This second search ends at once, because EnsureDefault has run on every list stored here.
    return IndexOf("Default");
}

void SortingLayers::Set(std::vector<std::string> names)
{
    LayerData& data = Data();
    EnsureDefault(names);
    data.names = std::move(names);
    data.warned.clear();
    // From here on Data no longer rereads the file, even when the resources change.
    data.fixed = true;
}

}
