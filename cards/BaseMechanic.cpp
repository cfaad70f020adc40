/*
 * Narrows the deck to the cards a mechanic may pick from, first editing the move's own list when a
 * repeat of the current card is not allowed.
 */
#include "cards/BaseMechanic.h"

#include <algorithm>

namespace MyGame::Level::GameLevel::Mechanics {

void BaseMechanic::PrepareCards(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck)
{
    if (!_settings.AllowSameCard() && !_settings.IsCardAllowSameCard(currentCard)) {
        if (move.IncludeCards) {
            auto match = std::find_if(move.Cards.begin(), move.Cards.end(),
                [&](const Card::Card& pattern) { return pattern.IsSamePartially(currentCard); });
            if (match != move.Cards.end())
                move.Cards.erase(match);
        } else {
            move.Cards.emplace_back(currentCard.GetDignity());
            move.ExcludeCards = true;
        }
    }

    _ownCards.clear();
    _cards = &_ownCards;
    if (move.IncludeCards && !move.Cards.empty())
        _ownCards = deck.GetAvailabilityCards(move.Cards);
    else if (move.ExcludeCards && !move.Cards.empty())
        _ownCards = deck.GetOutExcludeCards(move.Cards);
    // With no list, or no match for it, the candidates are the deck's own list by pointer, so they
    // change with the deck.
    if (_ownCards.empty())
        _cards = &deck.GetCards();
}

}
