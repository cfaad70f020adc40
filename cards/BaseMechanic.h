#pragma once
#include "cards/GameLevelMechanicSettings.h"
#include "cards/IMechanics.h"
#include "core/random/RandomSource.h"

#include <optional>
#include <vector>

namespace MyGame::Level::GameLevel::Mechanics {

// Shared steps of the eight mechanics: narrow the candidates by the move's lists and the
// same-dignity rule, then pick one that gives the verdict the move wants.
class BaseMechanic : public IMechanics {
public:
    BaseMechanic(const GameLevelMechanicSettings& settings, Core::RandomSource& random)
        : _settings(settings)
        , _random(random)
    {
    }

    // The candidates of the last call (the deck's live list when nothing narrowed them).
    const std::vector<Card::Card>& GetCandidates() const { return *_cards; }

protected:
    void PrepareCards(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck);

    // LoseCard: a losing candidate, else Empty. WinCard: a winning one, else the win
    // default. RandomCard: any candidate, else Empty. Any other type: Empty.
    template <class WinDefault, class IsConditionLose>
    Card::Card GetCardForMove(const Moves::Move& move, WinDefault getWinDefaultCard, IsConditionLose isConditionLose)
    {
        switch (move.Type) {
        case Moves::MoveType::LoseCard:
            return Pick([&](const Card::Card& card) { return isConditionLose(card); }).value_or(Card::Card::Empty());
        case Moves::MoveType::WinCard: {
            auto card = Pick([&](const Card::Card& card) { return !isConditionLose(card); });
            return card ? *card : getWinDefaultCard();
        }
        case Moves::MoveType::RandomCard:
            return Pick([](const Card::Card&) { return true; }).value_or(Card::Card::Empty());
        }
        return Card::Card::Empty();
    }

    // PrepareCards and GetCardForMove in one: the body of every Handle.
    template <class WinDefault, class IsConditionLose>
    Card::Card Propose(Moves::Move& move, const Card::Card& currentCard, const Card::Deck& deck,
        WinDefault getWinDefaultCard, IsConditionLose isConditionLose)
    {
        PrepareCards(move, currentCard, deck);
        return GetCardForMove(move, getWinDefaultCard, isConditionLose);
    }

private:
    // A random candidate among those `keep` accepts, in candidate order; none when none does.
    template <class Keep> std::optional<Card::Card> Pick(Keep keep)
    {
        int count = 0;
        for (const auto& card : *_cards)
            count += keep(card) ? 1 : 0;
        if (count == 0)
            return std::nullopt;
        int index = _random.GetRandomValue(count);
        for (const auto& card : *_cards) {
            if (keep(card) && index-- == 0)
                return card;
        }
        return std::nullopt;
    }

    const GameLevelMechanicSettings& _settings;
    Core::RandomSource& _random;
    std::vector<Card::Card> _ownCards;
    const std::vector<Card::Card>* _cards = &_ownCards;
};

}
