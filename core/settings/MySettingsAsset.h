#pragma once
#include "engine/Json.h"
#include "engine/Resources.h"

#include <memory>
#include <string>

namespace MyGame::Core {

// Base of the editor-authored settings assets. A derived asset names its resource and
// reads itself from one JSON object:
//
//     class LevelSettings : public MySettingsAsset<LevelSettings> {
//     public:
//         static constexpr const char* ResourceName = "LevelSettings";
//         void Load(const Engine::JsonReader& json);
//     };
//
// Instance() loads it on first use (or after the resource root moved) and keeps it for
// the process; a missing or malformed file leaves every field at its default, with the
// warnings naming file and field.
template <class T> class MySettingsAsset {
public:
    static const T& Instance()
    {
        auto& slot = Slot();
        if (!slot.asset || slot.generation != Engine::Resources::Generation()) {
            slot.asset = std::make_unique<T>(LoadFromResources());
            slot.generation = Engine::Resources::Generation();
        }
        return *slot.asset;
    }

    // Builds the asset from a JSON value without touching the cache (tools and tests).
    static T FromJson(const Engine::Json& json, const std::string& file)
    {
        T asset;
        Engine::JsonReader reader(json, file);
        asset.Load(reader);
        return asset;
    }

    // Forgets the cached asset so the next Instance() reads the file again.
    static void DropInstance() { Slot().asset.reset(); }

    // The id-and-template pair of assets that list object templates by id.
    struct TemplateEntry {
        std::string id;
        std::string templateName;
    };

private:
    struct CacheSlot {
        std::unique_ptr<T> asset;
        int generation = -1;
    };
    static CacheSlot& Slot()
    {
        static CacheSlot slot;
        return slot;
    }
    static T LoadFromResources()
    {
        std::string file = Engine::Resources::SettingsFile(T::ResourceName);
        auto json = Engine::Resources::LoadJson(file);
        if (!json)
            return T();
        return FromJson(*json, file);
    }
};

}
