#pragma once

namespace MyGame::Level {

// The largest numbers the level records take from a file or a save. A level lays out at
// most one deck; a layout grid stays below 100 rows and columns, so a point's hash
// (row × 100 + column) stays unique and no turn or mirror of a point can overflow.
inline constexpr int MaxCountCards = 52;
inline constexpr int MaxGridSize = 99;
// Levels of one catalogue block, and of the whole catalogue.
inline constexpr int MaxCountLevels = 100000;
inline constexpr int MaxCatalogueLevels = 1000000;

}
