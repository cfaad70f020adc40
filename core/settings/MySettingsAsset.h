#pragma once
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/WorldServices.h"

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
// Instance() is the current world's copy: loaded on first use and kept with the world. When
// the resource root moves it is read again in place, so a reference taken earlier (the
// audio manager keeps its table) stays valid and sees the new values. A missing or
// malformed file leaves every field at its default, with the warnings naming file and
// field written to the warning log. Tools and tests read an asset with Read or FromJson
// and get the problems back.
template <class T> class MySettingsAsset {
public:
    static const T& Instance()
    {
        auto& slot = Engine::CurrentServices().Get<CacheSlot>();
        if (slot.generation != Engine::Resources::Generation()) {
            // The generation first: a Load that asks for its own asset sees the one in the making.
            slot.generation = Engine::Resources::Generation();
            Engine::ContentProblems logged(Engine::ContentProblems::Report::ToWarningLog);
            slot.asset = Read(logged);
        }
        return slot.asset;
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
        T asset;
        Engine::Resources::ReadJson(Engine::Resources::SettingsFile(T::ResourceName), problems,
            [&asset](const Engine::JsonReader& reader) { asset.Load(reader); });
        return asset;
    }

    // The id-and-template pair of assets that list object templates by id.
    struct TemplateEntry {
        std::string id;
        std::string templateName;
    };

private:
    // The world's copy; replaced by assignment, never by a new object.
    struct CacheSlot {
        T asset;
        int generation = -1;
    };
};

}
