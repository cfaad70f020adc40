#pragma once
#include "engine/Math.h"

#include <string>

namespace Engine {
class World;
}

namespace MyGame::DevTools {

// A table to look at until the real level scene exists: a generated level's layout of
// face-down cards around the face-up active card on a felt table, a heads-up bar and a
// control panel whose button turns the next card (the card's animator flips it, a tween
// flies it onto the active card). Registered as the scene "DemoTable".
class DemoTable {
public:
    static constexpr const char* SceneName = "DemoTable";
    static constexpr const char* TurnButtonName = "TurnButton";
    static constexpr const char* ActiveCardName = "ActiveCard";
    // The table's colour, what the screen shows where no card or panel lies.
    static const char* TableSprite() { return "tables/table_green"; }

    static void Register(Engine::World& world);
    // Builds the scene into the world (what the scene factory does).
    static void Build(Engine::World& world);
    // Where the layout put the active card, in world units.
    static Engine::Vector3 ActiveCardPlace(Engine::World& world);
};

}
