/*
 * Plays one attempt. The constructor cuts a window of moves out of the script and draws the active
 * card; each prediction then takes the next move, has a mechanic propose a card and lets the deck
 * make it concrete. Subclasses re-plan through two hooks around that step. Moves, position and
 * deck carry over between predictions, so the order of calls matters.
 */
#include "cards/GameLevelMoves.h"

#include "cards/FabricMechanics.h"
#include "core/random/GameRandom.h"
#include "core/utilities/DebugLog.h"

#include <algorithm>

namespace MyGame::Level::GameLevel::Moves {

GameLevelMoves::GameLevelMoves(const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context)
    : GameLevelMoves(levelData, countLoseLevel, context, EmptyActiveCard::FromRange)
{
}

// The deck is built from _random, which works because _random is declared, and so initialised,
// before _deck.
GameLevelMoves::GameLevelMoves(
    const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context, EmptyActiveCard emptyActiveCard)
    : _movesSettings(context.movesSettings ? context.movesSettings : &GameLevelMovesSettings::Instance())
    , _mechanicSettings(
          context.mechanicSettings ? context.mechanicSettings : &Mechanics::GameLevelMechanicSettings::Instance())
    , _random(context.random ? context.random : &Core::GameRandom())
    , _log(context.log ? context.log : &Core::GameDebugLog())
    , _deck(*_random)
{
    const std::vector<Move>& source = levelData.ResultType == LevelResultType::Premade
        ? levelData.Moves
        : _movesSettings->GetMoves(levelData.CountCards, levelData.ResultType);

    // The script is at least CountCards long (padded with random moves); each loss moves on
    // one window, and past the last window that starts inside the script the last one repeats.
    std::size_t count = static_cast<std::size_t>(std::max(levelData.CountCards, 0));
    std::size_t length = std::max(source.size(), count);
    std::size_t start = 0;
    // With 5 cards and 12 moves, one loss starts at 5 and two at 10, where only 2 moves are left;
    // a third loss stays at 10 because 10 + 5 is not below 12.
    for (int loss = 0; loss < countLoseLevel && start + count < length; ++loss)
        start += count;

    std::size_t end = std::min(start + count, length);
    _moves.reserve(end - start + 1);
    // Cloned because hooks and mechanics change moves, while the script belongs to the level
    // record or the shared settings.
    for (std::size_t i = start; i < end; ++i)
        _moves.push_back(i < source.size() ? source[i].Clone() : Move::GetRandom());

    SetActiveCard(levelData, emptyActiveCard);
}

void GameLevelMoves::SetActiveCard(const DB::LevelData& levelData, EmptyActiveCard emptyActiveCard)
{
    if (levelData.ActiveCard.IsEmpty() && emptyActiveCard == EmptyActiveCard::FromRange) {
        auto [min, max] = _movesSettings->GetActiveCardRange(levelData.CountCards, levelData.ResultType);
        _activeCard = _deck.GetCardInRange(min, max);
    } else {
        _activeCard = _deck.GetCard(levelData.ActiveCard);
    }
}

std::pair<Card::Card, bool> GameLevelMoves::GetCardByChoicePlayer(const Card::Card& currentCard, ChoiceType choiceType)
{
    // A short last window (or more predictions than cards) plays on as random moves.
    if (_next == _moves.size())
        _moves.push_back(Move::GetRandom());

    TryRemainMovesBeforeChoice(choiceType);
    // The lines are built only while the debug log is on, so play at full speed pays nothing.
    bool log = _log->IsEnabled();
    if (log)
        _log->Write(ToString(choiceType));

    // The reference is taken after the push_back above, which could move the storage. Advancing
    // _next here keeps the played move out of RemainingMoves() when the second hook runs.
    Move& move = _moves[_next++];
    if (log)
        _log->Write("Move type: " + ToString(move.Type));

    Card::Card proposal = Card::Card::Empty();
    if (auto mechanic = Mechanics::FabricMechanics::GetMechanic(choiceType, *_mechanicSettings, *_random))
        proposal = mechanic->Handle(move, currentCard, _deck);

    Card::Card card = _deck.GetCard(proposal);
    // Judged on the card drawn, not on the move's type, so a planned win can still come out false.
    bool isTrue = IsChoiceTrue(choiceType, card, currentCard);
    TryRemainMovesAfterChoice(isTrue, move, choiceType);
    return { card, isTrue };
}

void GameLevelMoves::ReplacePlannedLoss(bool isTrue, const Move& currentMove)
{
    if (isTrue || currentMove.Type != MoveType::RandomCard)
        return;
    auto remaining = RemainingMoves();
    // Searching from the back keeps earlier losses in place: LoseCard, WinCard, LoseCard becomes
    // LoseCard, WinCard, RandomCard.
    auto last = std::find_if(
        remaining.rbegin(), remaining.rend(), [](const Move& move) { return move.Type == MoveType::LoseCard; });
    if (last != remaining.rend())
        last->Type = MoveType::RandomCard;
}

void GameLevelMovesLose::TryRemainMovesAfterChoice(bool isTrue, const Move& currentMove, ChoiceType)
{
    ReplacePlannedLoss(isTrue, currentMove);
}

}
