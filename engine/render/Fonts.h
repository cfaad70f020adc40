#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Fonts by name ("DejaVuSans", "DejaVuSans-Bold"): a .ttf of that name in the asset
// folder's fonts/, else in the system's DejaVu folder (Debian's fonts-dejavu-core).
class Fonts {
public:
    static constexpr const char* DefaultFont = "DejaVuSans";

    // The file of the font, or empty when there is none.
    static std::string PathOf(std::string_view name);
    // The name itself when the font exists; else DefaultFont, after one warning naming it.
    static const std::string& Resolve(const std::string& name);
};

}
