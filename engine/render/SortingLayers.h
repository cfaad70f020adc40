#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named drawing layers of the world, back to front. The order is read from
// settings/SortingLayers.json ({"layers": ["Background", "Default", ...]}) on first use;
// "Default" is always there. Sprites on one layer sort by their order; a name not in the
// list is reported once and drawn on "Default".
class SortingLayers {
public:
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& Names();
    // Replaces the order (tests and tools); "Default" is added first when missing.
    static void Set(std::vector<std::string> names);
};

}
