#pragma once
#include "cards/ChoiceType.h"
#include "cards/GameLevelMechanicSettings.h"
#include "cards/IMechanics.h"
#include "core/random/GameRandom.h"

#include <memory>

namespace MyGame::Level::GameLevel::Mechanics {

class FabricMechanics {
public:
    // A new mechanic for the prediction (nothing carries over between moves); none for a
    // value outside the eight. Defaults to the authored settings and the game's random source.
    static std::unique_ptr<IMechanics> GetMechanic(ChoiceType choiceType);
    static std::unique_ptr<IMechanics> GetMechanic(
        ChoiceType choiceType, const GameLevelMechanicSettings& settings, Core::RandomSource& random);
};

}
