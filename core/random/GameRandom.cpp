#include "core/random/GameRandom.h"

namespace MyGame::Core {

RandomSource& GameRandom()
{
    static RandomSource source;
    return source;
}

}
