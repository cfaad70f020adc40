#pragma once
#include "engine/Math.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {
class GameObject;
class Screen;
}

namespace MyGame::Core {

// Number text, screen size and orientation, and the design screen size. The screen
// helpers read the current world's screen; with no world the size is (0, 0) and the
// screen is neither portrait nor landscape.
class ZembraUtilities {
public:
    // The world size of the screen the scenes are laid out for.
    static constexpr Engine::Vector2 FullDefaultSizeScreen { 5.6f, 10.0f };

    // The count as decimal text; from five digits on, the groups of three digits are
    // joined by `separator` (1234567 with "," gives "1,234,567"; 9999 stays "9999").
    // Negative counts are plain text.
    static std::string GetGivenValue(int count, std::string_view separator);

    // (screen width, screen height) in pixels.
    static Engine::Vector2 GetGameSize();
    static bool IsPortrait();
    static bool IsLandscape();

    // The screen point `position` in the space of the invoker's parent rectangle (relative to
    // its pivot, y up), multiplied by the scale factor of the scaler on the scene's main
    // canvas (the one marked CanvasIdentifier; 1 without one). Without a parent rectangle
    // the canvas's own space is used, and without a canvas the point itself.
    static Engine::Vector2 GetCanvasPoint(const Engine::GameObject& invoker, Engine::Vector2 position);

    // Every value of an enumeration in declaration order. The enumeration lists its values
    // once, next to its declaration, in a function found by argument-dependent lookup:
    //     enum class Suit { Hearts, Diamonds, Clubs, Spades };
    //     constexpr std::array<Suit, 4> AllValues(Suit) { return { Suit::Hearts, ... }; }
    template <class T>
    requires std::is_enum_v<T>
    static std::vector<T> GetEnumAsArray()
    {
        auto values = AllValues(T {});
        return std::vector<T>(values.begin(), values.end());
    }

private:
    static const Engine::Screen* CurrentScreen();
};

}
