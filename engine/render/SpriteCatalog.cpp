/*
 * Reads the image manifest into a table of sprites and answers lookups by name. Each lookup goes
 * through Load, which rereads the manifest only when the resource generation has changed. Faulty
 * entries are logged and skipped, or kept without the faulty part, so one of them does not cost
 * the others. Peek looks silently, while Find also warns, once per name until the next reload.
 */
#include "engine/render/SpriteCatalog.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
constexpr const char* ManifestFile = "art/manifest.json";
}

SpriteCatalog::Data& SpriteCatalog::Load()
{
    static Data data;
    if (data.generation == Resources::Generation())
        return data;
    // Images keep pointers to their entries: a reload updates entries in place and never
    // frees one, so a root moved under a running scene leaves nothing dangling.
    data.warned.clear();
    // Noted before reading, so a missing or malformed manifest is not read again on each lookup;
    // entries loaded earlier stay usable.
    data.generation = Resources::Generation();
    auto json = Resources::LoadJson(ManifestFile);
    if (!json)
        return data;
    if (!json->contains("images") || !(*json)["images"].is_object()) {
        Log::Warning(Str(ManifestFile, ": /images: expected an object of images; no image can be drawn"));
        return data;
    }
    for (const auto& [name, entry] : (*json)["images"].items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            Log::Warning(Str(ManifestFile, ": /images/", name, ": expected an object with a file; skipped"));
            continue;
        }
        // Starts from defaults each time, so a slice removed from the manifest does not survive a
        // reload.
        SpriteInfo info;
        info.name = name;
        info.path = Resources::PathOf("art/" + entry["file"].get<std::string>());
        if (entry.contains("size") && entry["size"].is_array() && entry["size"].size() == 2
            && entry["size"][0].is_number() && entry["size"][1].is_number())
            info.size = { entry["size"][0].get<float>(), entry["size"][1].get<float>() };
        else
            Log::Warning(Str(ManifestFile, ": /images/", name, "/size: expected [width, height]"));
        if (entry.contains("slice")) {
            const auto& slice = entry["slice"];
            // The flag also stops the loop, so an array of the wrong length is never indexed.
            // Borders are copied only after all four pass: [8, 8, -1, 8] fails at the third and
            // leaves none set.
            bool valid = slice.is_array() && slice.size() == 4;
            for (std::size_t i = 0; valid && i < 4; ++i)
                valid = slice[i].is_number() && slice[i].get<float>() >= 0;
            if (valid)
                for (std::size_t i = 0; i < 4; ++i)
                    info.border[i] = slice[i].get<float>();
            else
                Log::Warning(Str(ManifestFile, ": /images/", name,
                    "/slice: expected four borders [left, top, right, bottom] of 0 or more; drawn unsliced"));
        }
        data.sprites[name] = std::move(info);
    }
    return data;
}

const SpriteInfo* SpriteCatalog::Peek(std::string_view name)
{
    auto& data = Load();
    auto it = data.sprites.find(name);
    return it == data.sprites.end() ? nullptr : &it->second;
}

const SpriteInfo* SpriteCatalog::Find(std::string_view name)
{
    if (const SpriteInfo* found = Peek(name))
        return found;
    auto& data = Load();
    if (!data.warned.contains(name)) {
        data.warned.emplace(std::string(name), true);
        Log::Warning(Str("image '", name, "' is not in ", ManifestFile, "; drawn as a magenta box"));
    }
    return nullptr;
}

// Includes images that a later manifest no longer lists, since entries are not removed.
std::size_t SpriteCatalog::Count()
{
    return Load().sprites.size();
}

}
