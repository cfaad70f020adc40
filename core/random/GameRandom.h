#pragma once
#include "core/random/RandomSource.h"

namespace MyGame::Core {

// The process-wide random source behind GameCore's three random operations. Rules code
// takes a RandomSource& where it can (tests pass a seeded one) and defaults to this.
RandomSource& GameRandom();

}
