#pragma once
#include "core/random/RandomSource.h"

namespace MyGame::Core {

// The current world's random source behind GameCore's three random operations, seeded
// from the system when the world first asks; two games in one process draw apart. Rules
// code takes a RandomSource& where it can (tests pass a seeded one) and defaults to this.
RandomSource& GameRandom();

}
