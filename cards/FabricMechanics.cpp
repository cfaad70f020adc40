/*
 * Maps a prediction to a newly built mechanic, which turns a scripted move into a card proposal.
 * The short overload fills in the shared settings and random source; GameLevelMoves calls the long
 * one with those of its own attempt.
 */
#include "cards/FabricMechanics.h"

#include "cards/Mechanics.h"

namespace MyGame::Level::GameLevel::Mechanics {

std::unique_ptr<IMechanics> FabricMechanics::GetMechanic(ChoiceType choiceType)
{
    return GetMechanic(choiceType, GameLevelMechanicSettings::Instance(), Core::GameRandom());
}

std::unique_ptr<IMechanics> FabricMechanics::GetMechanic(
    ChoiceType choiceType, const GameLevelMechanicSettings& settings, Core::RandomSource& random)
{
    switch (choiceType) {
    case ChoiceType::Big:
        return std::make_unique<BigMechanic>(settings, random);
    case ChoiceType::Less:
        return std::make_unique<LessMechanic>(settings, random);
    case ChoiceType::Red:
        return std::make_unique<RedMechanic>(settings, random);
    case ChoiceType::Black:
        return std::make_unique<BlackMechanic>(settings, random);
    case ChoiceType::Clubs:
        return std::make_unique<ClubsMechanic>(settings, random);
    case ChoiceType::Diamonds:
        return std::make_unique<DiamondsMechanic>(settings, random);
    case ChoiceType::Hearts:
        return std::make_unique<HeartsMechanic>(settings, random);
    case ChoiceType::Spades:
        return std::make_unique<SpadesMechanic>(settings, random);
    }
    // Reached only by a value outside the eight cases; GameLevelMoves then keeps its Empty
    // proposal and lets the deck pick the card.
    return nullptr;
}

}
