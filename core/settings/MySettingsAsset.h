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
// warnings naming file and field written to the warning log. Tools and tests read an
// asset with Read or FromJson and get the problems back.
template <class T> class MySettingsAsset {
public:
    static const T& Instance()
    {
        auto& slot = Slot();
        if (!slot.asset || slot.generation != Engine::Resources::Generation()) {
            Engine::ContentProblems logged(Engine::ContentProblems::Report::ToWarningLog);
            slot.asset = std::make_unique<T>(Read(logged));
            slot.generation = Engine::Resources::Generation();
        }
        return *slot.asset;
    }

    // Builds the asset from a JSON value without touching the cache (tools and tests).
    static T FromJson(const Engine::Json& json, const std::string& file, Engine::ContentProblems& problems)
    {
        T asset;
        Engine::JsonReader reader(json, file, problems);
        asset.Load(reader);
        return asset;
    }

    // Reads the asset's file afresh, without touching the cache; a file that cannot be
    // read gives the defaults.
    static T Read(Engine::ContentProblems& problems)
    {
        std::string file = Engine::Resources::SettingsFile(T::ResourceName);
        auto json = Engine::Resources::LoadJson(file, problems);
        if (!json)
            return T();
        return FromJson(*json, file, problems);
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
};

}
