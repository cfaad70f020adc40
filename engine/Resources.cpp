/*
 * Turns names relative to one process-wide root folder into parsed JSON. The loaders build the
 * path with PathOf and leave reading and parsing to LoadJsonFile, and ReadJson wraps the result in
 * a JsonReader. SetRoot also raises a generation number, which a cache can compare with the one it
 * stored.
 */
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#ifndef TURNUP_ASSETS_DIR
#define TURNUP_ASSETS_DIR "assets"
#endif

namespace Engine {

namespace {
std::string& RootStorage()
{
    static std::string root = TURNUP_ASSETS_DIR;
    return root;
}
int& GenerationStorage()
{
    static int generation = 0;
    return generation;
}
}

const std::string& Resources::Root()
{
    return RootStorage();
}

void Resources::SetRoot(std::string root)
{
    RootStorage() = std::move(root);
    ++GenerationStorage();
}

int Resources::Generation()
{
    return GenerationStorage();
}

std::string Resources::PathOf(const std::string& relative)
{
    return Root() + "/" + relative;
}

std::optional<Json> Resources::LoadSettings(const std::string& name)
{
    return LoadJson(SettingsFile(name));
}

std::optional<Json> Resources::LoadJson(const std::string& relative)
{
    return LoadJsonFile(PathOf(relative));
}

bool Resources::ReadJson(
    const std::string& relative, ContentProblems& problems, const std::function<void(const JsonReader&)>& read)
{
    std::optional<Json> json = LoadJson(relative, problems);
    if (!json)
        return false;
    // The reader refers to the local `json`, so the callback must not keep it after returning.
    read(JsonReader(*json, relative, problems));
    return true;
}

std::optional<Json> Resources::LoadJson(const std::string& relative, ContentProblems& problems)
{
    // Collected apart, so that only the problems of this load are renamed to the relative path.
    ContentProblems found;
    auto json = LoadJsonFile(PathOf(relative), found);
    for (ContentProblem problem : found.All()) {
        problem.file = relative;
        problems.Add(std::move(problem));
    }
    return json;
}

}
