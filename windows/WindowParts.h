#pragma once
#include "engine/Color.h"
#include "engine/Math.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}

namespace Zembra::Main::Windows {

// The shared look of the game's windows, for their templates: a cream panel with a teal
// title ribbon on its top edge, dark body text, chunky buttons and a round close button.
// Sizes are canvas units of the 1080 x 1920 reference; every button is at least 126 tall,
// a comfortable finger on a phone.
namespace WindowParts {

inline constexpr const char* BoldFont = "DejaVuSans-Bold";
inline constexpr const char* RegularFont = "DejaVuSans";
inline constexpr Engine::Color TitleColor = Engine::Color::FromRgba8(0xff, 0xff, 0xff);
inline constexpr Engine::Color BodyColor = Engine::Color::FromRgba8(0x4a, 0x3a, 0x30);
inline constexpr Engine::Color LinkColor = Engine::Color::FromRgba8(0x1b, 0x86, 0x8c);
inline constexpr Engine::Color LabelColor = Engine::Color::FromRgba8(0xff, 0xff, 0xff);
inline constexpr float MinTouchSize = 126;

// The template's root: fills the hub it is placed in (the safe area).
void MakeRoot(Engine::GameObject& root);
// The window's body, centred; the part the window animation scales.
Engine::Image& MakePanel(Engine::GameObject& root, Engine::Vector2 size);
// The title ribbon across the panel's top edge, with its text filled from `key`.
Engine::Text& MakeTitle(Engine::GameObject& panel, const std::string& key, float width);
// A text block of the panel filled from `key` (none: filled by the window), wrapped and
// shrunk to fit its box without cutting words.
Engine::Text& MakeBody(Engine::GameObject& parent, const std::string& name, const std::string& key, Engine::Vector2 box,
    float minSize, float maxSize);

struct ButtonParts {
    Engine::Button* button = nullptr;
    Engine::Text* label = nullptr;
};
// A wide button of the art's colour ("green", "orange", ...) with a one-line label from
// `key` that shrinks to fit; its face moves down with the pressed art.
ButtonParts MakeButton(Engine::GameObject& parent, const std::string& name, const std::string& colour,
    Engine::Vector2 size, const std::string& key);
// The green main button at the bottom of the panel, marked to submit the window.
ButtonParts MakeSubmitButton(Engine::GameObject& panel, const std::string& name, float width, const std::string& key);
// The round red close button on the panel's top-right corner, marked to cancel the window.
Engine::Button& MakeCloseButton(Engine::GameObject& panel);
// Fills `text` (when there is one) from the string `key` through its LocaleLoader, which it
// gains if it has none, so the text follows later changes of the language.
void FillText(Engine::Text* text, const std::string& key);

}

}
