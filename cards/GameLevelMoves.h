#pragma once
#include "cards/Deck.h"
#include "cards/GameLevelMechanicSettings.h"
#include "cards/GameLevelMovesSettings.h"
#include "cards/IGameLevelMoves.h"
#include "levels/records/LevelData.h"

#include <span>
#include <vector>

namespace MyGame::Core {
class IDebugLog;
}

namespace MyGame::Level::GameLevel::Moves {

// What a move sequence draws on; each empty slot means the authored asset, the game's
// random source or the game's debug log. Tests and tools fill them to replay an attempt
// exactly.
struct MovesContext {
    const GameLevelMovesSettings* movesSettings = nullptr;
    const Mechanics::GameLevelMechanicSettings* mechanicSettings = nullptr;
    Core::RandomSource* random = nullptr;
    // Hears each prediction and the type of the move it plays.
    Core::IDebugLog* log = nullptr;
};

// The scripted sequence of one attempt: one move per card of the level, the attempt's own
// deck, and the active card it starts with. This class plays its script unchanged;
// subclasses re-plan the remaining moves around each prediction.
class GameLevelMoves : public IGameLevelMoves {
public:
    // `countLoseLevel` (losses of the level so far) picks the window of the script.
    GameLevelMoves(const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context = {});

    Card::Card ActiveCard() const override { return _activeCard; }
    std::pair<Card::Card, bool> GetCardByChoicePlayer(const Card::Card& currentCard, ChoiceType choiceType) override;

    // The moves not played yet; the first is the next.
    std::span<const Move> GetRemainingMoves() const { return { _moves.data() + _next, _moves.size() - _next }; }
    // The moves played so far, in order, each with the type it was played as.
    std::span<const Move> GetPlayedMoves() const { return { _moves.data(), _next }; }
    const Card::Deck& GetDeck() const { return _deck; }

protected:
    // How a level whose active card is Empty gets one: generated levels draw from the
    // variant's range (and the card stays in the deck); hand-made ones take any card.
    enum class EmptyActiveCard { FromRange, AnyCard };
    GameLevelMoves(const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context,
        EmptyActiveCard emptyActiveCard);

    // Re-planning hooks, run before the next move is taken and after its verdict. The
    // next move always exists when the first runs.
    virtual void TryRemainMovesBeforeChoice(ChoiceType) { }
    virtual void TryRemainMovesAfterChoice(bool, const Move&, ChoiceType) { }

    std::span<Move> RemainingMoves() { return { _moves.data() + _next, _moves.size() - _next }; }
    // A failed RandomCard move stands for a planned loss: the last remaining LoseCard
    // becomes RandomCard. Nothing happens for other moves or when no LoseCard remains.
    void ReplacePlannedLoss(bool isTrue, const Move& currentMove);
    Core::RandomSource& Random() { return *_random; }

private:
    void SetActiveCard(const DB::LevelData& levelData, EmptyActiveCard emptyActiveCard);

    const GameLevelMovesSettings* _movesSettings = nullptr;
    const Mechanics::GameLevelMechanicSettings* _mechanicSettings = nullptr;
    Core::RandomSource* _random = nullptr;
    Core::IDebugLog* _log = nullptr;
    Card::Deck _deck;
    // Every move of the attempt; those before _next have been played.
    std::vector<Move> _moves;
    std::size_t _next = 0;
    Card::Card _activeCard;
};

// A generated level that falls as the player plays.
class GameLevelMovesRandom final : public GameLevelMoves {
public:
    using GameLevelMoves::GameLevelMoves;
};

// A hand-made level: its own moves, and an Empty active card means any card of the deck.
class GameLevelMovesPremade final : public GameLevelMoves {
public:
    GameLevelMovesPremade(const DB::LevelData& levelData, int countLoseLevel, const MovesContext& context = {})
        : GameLevelMoves(levelData, countLoseLevel, context, EmptyActiveCard::AnyCard)
    {
    }
};

// A level meant to be lost: a loss that chance brings replaces the last planned one.
class GameLevelMovesLose final : public GameLevelMoves {
public:
    using GameLevelMoves::GameLevelMoves;

protected:
    void TryRemainMovesAfterChoice(bool isTrue, const Move& currentMove, ChoiceType choiceType) override;
};

}
