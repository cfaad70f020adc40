#pragma once
#include "engine/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// An image the game draws by name ("cards/card_face", "ui/button_green_normal").
struct SpriteInfo {
    std::string name;
    // Absolute path of the PNG.
    std::string path;
    // Pixels at the 1080 x 1920 reference canvas; one pixel is one canvas unit.
    Vector2 size;
    // Nine-slice borders in image pixels: left, top, right, bottom; all 0 when the image
    // is not meant to be sliced.
    float border[4] = { 0, 0, 0, 0 };
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// The images of the asset folder, read from art/manifest.json on first use (and again
// after the resource root moved). A name it lacks is reported once and drawn as a magenta
// box; it never stops the game. Entries live as long as the process.
class SpriteCatalog {
public:
    // The image of that name, or nullptr after one warning naming it.
    static const SpriteInfo* Find(std::string_view name);
    // Without the warning, for callers that only ask.
    static const SpriteInfo* Peek(std::string_view name);
    static std::size_t Count();

private:
    struct Data {
        std::map<std::string, SpriteInfo, std::less<>> sprites;
        std::map<std::string, bool, std::less<>> warned;
        int generation = -1;
    };
    static Data& Load();
};

}
