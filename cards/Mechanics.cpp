/*
 * Gives the dignity and colour predictions their test for a losing candidate and the card to fall
 * back on, and leaves the choice itself to Propose.
 */
#include "cards/Mechanics.h"

namespace MyGame::Level::GameLevel::Mechanics {

Card::Card BigMechanic::Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck)
{
    // Equal dignity is no loss: against a Nine, an Eight loses while a Nine or Ten wins, so the
    // fallback to the active dignity holds.
    return Propose(
        move, currentCard, deck, [&] { return Card::Card(currentCard.GetDignity()); },
        [&](const Card::Card& card) { return card.GetDignity() < currentCard.GetDignity(); });
}

Card::Card LessMechanic::Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck)
{
    return Propose(
        move, currentCard, deck, [&] { return Card::Card(currentCard.GetDignity()); },
        [&](const Card::Card& card) { return card.GetDignity() > currentCard.GetDignity(); });
}

Card::Card RedMechanic::Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck)
{
    // Only the candidate's suit is tested; the active card matters just for the fallback.
    return Propose(
        move, currentCard, deck, [&] { return Card::Card(currentCard.GetSuit()); },
        [](const Card::Card& card) { return Card::IsBlack(card.GetSuit()); });
}

Card::Card BlackMechanic::Handle(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck)
{
    return Propose(
        move, currentCard, deck, [&] { return Card::Card(currentCard.GetSuit()); },
        [](const Card::Card& card) { return Card::IsRed(card.GetSuit()); });
}

}
