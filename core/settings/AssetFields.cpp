/*
 * Reports problems for the field templates in the header, adding to the reader's list without
 * changing the record.
 */
#include "core/settings/AssetFields.h"

#include <algorithm>

namespace MyGame::Core::AssetFields::Detail {

void ReportUnknown(const Engine::JsonReader& json, const std::vector<std::string_view>& names)
{
    for (auto it = json.Object().begin(); it != json.Object().end(); ++it)
        if (std::find(names.begin(), names.end(), it.key()) == names.end())
            json.Warn(it.key(), "unknown key, skipped");
}

// The key must be present, since Find's result is dereferenced; ReadMember checks Has first.
void ReportOutOfRange(const Engine::JsonReader& json, std::string_view key, const Bound& bound)
{
    json.Problems().AddOutOfRange(
        json.File(), json.PathOf(key), json.Find(key)->dump(), bound.ToString(), "kept the default");
}

}
