/*
 * Reads the lists that map music and sound keys to clip paths, and checks them against the disk
 * and the game's own keys. LoadList drops bad entries while reading, so the lookups and
 * FindMissing work on entries with a valid path and a key unique within their list. FindMissing
 * only reports; it leaves the lists unchanged.
 */
#include "services/AudioDB.h"

#include <filesystem>

namespace MyGame::Services {

void AudioDB::Load(const Engine::JsonReader& json)
{
    json.CheckKnown({ "musicClips", "soundClips" });
    LoadList(json, "musicClips", _musicClips);
    LoadList(json, "soundClips", _soundClips);
}

void AudioDB::LoadList(const Engine::JsonReader& json, std::string_view member, std::vector<Element>& elements)
{
    for (const Engine::JsonReader& entry : json.Array(member)) {
        entry.CheckKnown({ "key", "clip" });
        Element element;
        entry.Read("key", element.Key);
        entry.Read("clip", element.Clip);
        element.Entry = entry.Path();
        auto skip
            = [&](std::string_view reason) { entry.WarnAt(entry.Path(), Engine::Str(reason, "; entry skipped")); };
        if (element.Key.empty()) {
            skip("needs a key");
            continue;
        }
        if (!IsClipPath(element.Clip)) {
            skip(Engine::Str("clip \"", element.Clip, "\" is no .wav or .ogg path below the asset folder"));
            continue;
        }
        // Keys are compared within one list, so music and sounds may share a key.
        if (Find(elements, element.Key)) {
            skip(Engine::Str("key ", element.Key, " is listed already"));
            continue;
        }
        elements.push_back(std::move(element));
    }
}

// The result points into the list, so it holds only as long as the list is unchanged.
const std::string* AudioDB::Find(const std::vector<Element>& elements, std::string_view key)
{
    for (const Element& element : elements) {
        if (element.Key == key)
            return &element.Clip;
    }
    return nullptr;
}

bool AudioDB::IsClipPath(std::string_view clip)
{
    if (clip.empty() || clip.front() == '/' || clip.find('\\') != std::string_view::npos
        || clip.find(':') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(clip)) {
        if (part == ".." || part == ".")
            return false;
    }
    return clip.ends_with(".wav") || clip.ends_with(".ogg");
}

void AudioDB::FindMissing(Engine::ContentProblems& problems) const
{
    const std::string file = Engine::Resources::SettingsFile(ResourceName);
    for (const auto* list : { &_musicClips, &_soundClips }) {
        for (const Element& element : *list) {
            // With an error code, a failed file check counts as not found instead of throwing.
            std::error_code error;
            if (!std::filesystem::is_regular_file(Engine::Resources::PathOf(element.Clip), error))
                problems.Add(file, element.Entry + "/clip", element.Clip + " not found");
        }
    }
    for (const char* key : SoundKeys::Music) {
        if (!GetMusic(key))
            problems.Add(file, "/musicClips", Engine::Str("no clip for the music key ", key));
    }
    for (const char* key : SoundKeys::Sounds) {
        if (!GetSound(key))
            problems.Add(file, "/soundClips", Engine::Str("no clip for the sound key ", key));
    }
}

}
