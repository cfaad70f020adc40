/*
 * Plays one attempt at a level with a bot and no screen. PlayAttempt has LevelAttempt settle the
 * field and then the moves, asks Choose for a prediction on each turn, records whether it came
 * true, and makes the revealed card the next active one. The layout, the moves and the random bot
 * all draw from the one random source held by reference, so the order of these steps decides what
 * a given seed produces. The level is changed in place, so a later attempt with the same object
 * starts from what the earlier one left in it.
 */
#include "Simulation.h"

#include "levelplay/LevelAttempt.h"

#include <algorithm>

namespace LevelSimulator {

using namespace MyGame::Level;
using MyGame::LevelPlay::LevelAttempt;
using MyGame::LevelPlay::LevelAttemptOutcome;
namespace Cards = MyGame::Level::Card;
using Cards::Card;

// The lists are static, so the returned reference stays valid for the whole run. Their order
// matters to Choose: among predictions equal in both odds and pay, the earliest one wins.
const std::vector<ChoiceType>& Simulation::OfferedChoices(LevelType type)
{
    static const std::vector<ChoiceType> all { ChoiceType::Big, ChoiceType::Less, ChoiceType::Red, ChoiceType::Black,
        ChoiceType::Clubs, ChoiceType::Diamonds, ChoiceType::Hearts, ChoiceType::Spades };
    static const std::vector<ChoiceType> bigOrLessAndColour { ChoiceType::Big, ChoiceType::Less, ChoiceType::Red,
        ChoiceType::Black };
    static const std::vector<ChoiceType> colour { ChoiceType::Red, ChoiceType::Black };
    static const std::vector<ChoiceType> bigOrLess { ChoiceType::Big, ChoiceType::Less };
    static const std::vector<ChoiceType> suits { ChoiceType::Clubs, ChoiceType::Diamonds, ChoiceType::Hearts,
        ChoiceType::Spades };
    switch (type) {
    case LevelType::BigOrLessAndBlackOrRed:
        return bigOrLessAndColour;
    case LevelType::BlackOrRed:
        return colour;
    case LevelType::BigOrLess:
        return bigOrLess;
    case LevelType::Suits:
        return suits;
    case LevelType::All:
        break;
    }
    return all;
}

// The best-odds bot counts, for each prediction, the unseen cards that would make it true. With
// one red card face up, Red has 25 hits and Black 26, so Black is chosen. The list must not be
// empty.
ChoiceType Simulation::Choose(const std::vector<ChoiceType>& offered, const Card& active, const std::vector<Card>& seen)
{
    if (_bot == BotKind::Random)
        return offered[static_cast<std::size_t>(_random.GetRandomValue(static_cast<int>(offered.size())))];

    // What the player can know: a 52-card pack less the cards that lie face up.
    ChoiceType best = offered.front();
    // Below any real count, so the first prediction is taken even with no hits.
    int bestHits = -1;
    for (ChoiceType choice : offered) {
        int hits = 0;
        for (int suit = 0; suit < Cards::ConcreteSuitCount; ++suit) {
            for (int dignity = 0; dignity < Cards::ConcreteDignityCount; ++dignity) {
                Card card(static_cast<Cards::Suit>(suit), static_cast<Cards::Dignity>(dignity));
                if (std::find(seen.begin(), seen.end(), card) == seen.end()
                    && GameLevel::IsChoiceTrue(choice, card, active))
                    ++hits;
            }
        }
        // Of two as likely, the one that pays more.
        if (hits > bestHits
            || (hits == bestHits
                && _settings.GetCountCoinsByChoiceType(choice) > _settings.GetCountCoinsByChoiceType(best))) {
            best = choice;
            bestHits = hits;
        }
    }
    return best;
}

AttemptResult Simulation::PlayAttempt(LevelData& level, int countLoseLevel)
{
    using namespace MyGame::Level::GameLevel;
    LevelAttempt::SettleField(level, Field::GameLevelFieldSettings::Instance(), _random);
    // Counted after the field is settled, because settling writes the layout into the level.
    int cards = Field::StackPoints::CountPoints(level.PlacesCardsPoint);

    Moves::MovesContext context;
    context.random = &_random;
    auto moves = LevelAttempt::SettleMoves(level, countLoseLevel, context);

    const auto& offered = OfferedChoices(level.LevelType);
    LevelAttempt attempt(_settings, _allowedMistakes);
    // A level without cards is put to the end test before any prediction, as the loop would never
    // run for it.
    LevelAttemptOutcome outcome = attempt.EndTest(cards == 0);
    // Read only after SettleMoves, which writes the active card into the level.
    Card active = level.ActiveCard;
    std::vector<Card> seen { active };
    for (int i = 0; i < cards && outcome == LevelAttemptOutcome::Playing; ++i) {
        ChoiceType choice = Choose(offered, active, seen);
        auto [card, isTrue] = moves->GetCardByChoicePlayer(active, choice);
        attempt.Record(choice, isTrue);
        // The flag is true on the last card: with 5 cards, when i is 4.
        outcome = attempt.EndTest(i + 1 == cards);
        active = card;
        seen.push_back(card);
    }
    AttemptResult result;
    result.won = outcome == LevelAttemptOutcome::Won;
    result.predictions = attempt.Predictions();
    result.predictionsTrue = attempt.PredictionsTrue();
    // Filled in for a lost attempt too; the caller decides whether they count.
    result.coins = attempt.CountCoins();
    return result;
}

}
