#pragma once

namespace MyGame::Economy {

// What the developer tools may do to the player model beyond the game's own calls. The
// player model implements it beside IPlayer (reach it with a dynamic_cast of Game::Player()).
class IPlayerDebug {
public:
    virtual ~IPlayerDebug() = default;
    // Moves Level and LevelDB together by `delta`, neither below 0; false (nothing changed)
    // when that would take Level below 0. The caller forgets generated levels first when
    // stepping back out of them.
    virtual bool StepLevel(int delta) = 0;
    // Takes up to `coins` coins, all that are left when fewer; returns what was taken.
    virtual int TakeCoins(int coins) = 0;
};

}
