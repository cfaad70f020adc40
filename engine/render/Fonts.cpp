/*
 * Turns a font name into the path of a .ttf file, and settles once per name whether the default
 * font stands in for it.
 */
#include "engine/render/Fonts.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <filesystem>
#include <map>

namespace Engine {

namespace {
constexpr const char* SystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
}

std::string Fonts::PathOf(std::string_view name)
{
    // A slash or two dots could lead out of the font folders, so such a name has no file.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return {};
    // With an error code the file checks do not throw; a failed check counts as no file.
    std::error_code error;
    std::string own = Resources::PathOf("fonts/" + std::string(name) + ".ttf");
    if (std::filesystem::is_regular_file(own, error))
        return own;
    std::string system = SystemFontFolder + std::string(name) + ".ttf";
    if (std::filesystem::is_regular_file(system, error))
        return system;
    return {};
}

const std::string& Fonts::Resolve(const std::string& name)
{
    // Map entries stay in place as others are added, so references handed out earlier remain
    // valid.
    static std::map<std::string, std::string, std::less<>> resolved;
    auto it = resolved.find(name);
    if (it != resolved.end())
        return it->second;
    std::string result = name;
    if (PathOf(name).empty()) {
        Log::Warning(
            Str("font '", name, "' not found in the asset fonts or ", SystemFontFolder, "; drawn in ", DefaultFont));
        result = DefaultFont;
    }
    return resolved.emplace(name, result).first->second;
}

}
