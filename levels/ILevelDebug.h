#pragma once

namespace MyGame::Level {

// What the developer tools may do to the level model beyond the game's own calls. The
// level model implements it beside ILevel (reach it with a dynamic_cast of Game::Level()).
class ILevelDebug {
public:
    virtual ~ILevelDebug() = default;
    // Forgets the generated levels; the next generated level is a fresh Random one.
    virtual void ResetRandomGenerateLevels() = 0;
};

}
