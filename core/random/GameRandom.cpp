/*
 * Looks the random source up in the current world's services on each call.
 */
#include "core/random/GameRandom.h"

#include "engine/WorldServices.h"

namespace MyGame::Core {

RandomSource& GameRandom()
{
    return Engine::CurrentServices().Get<RandomSource>();
}

}
