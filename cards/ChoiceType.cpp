/*
 * Turns a prediction into its name, and judges it by putting the matching question to the drawn
 * card.
 */
#include "cards/ChoiceType.h"

#include <iterator>

namespace MyGame::Level::GameLevel {

std::string ToString(ChoiceType type)
{
    // Indexed by the enum's value, so the order must follow ChoiceType: 4 gives "Clubs".
    static constexpr const char* Names[] = { "Big", "Less", "Red", "Black", "Clubs", "Diamonds", "Hearts", "Spades" };
    // A negative value wraps to a huge index, fails the bound check and comes out as its number.
    auto index = static_cast<std::size_t>(type);
    return index < std::size(Names) ? Names[index] : std::to_string(static_cast<int>(type));
}

bool IsChoiceTrue(ChoiceType type, const Card::Card& drawn, const Card::Card& current)
{
    switch (type) {
    case ChoiceType::Big:
        return drawn.IsBig(current);
    case ChoiceType::Less:
        return drawn.IsLess(current);
    case ChoiceType::Red:
        return drawn.IsRed();
    case ChoiceType::Black:
        return drawn.IsBlack();
    case ChoiceType::Clubs:
        return drawn.IsClubs();
    case ChoiceType::Diamonds:
        return drawn.IsDiamonds();
    case ChoiceType::Hearts:
        return drawn.IsHearts();
    case ChoiceType::Spades:
        return drawn.IsSpades();
    }
    return true;
}

}
