#pragma once
#include "cards/ChoiceType.h"
#include "cards/IGameLevelMoves.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/WeakRef.h"
#include "levels/GameLevelField.h"
#include "levels/records/LevelData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace MyGame::LevelPlay {

namespace DB = Level::DB;
namespace Field = Level::GameLevel::Field;
using Level::GameLevel::ChoiceType;

class CardBehaviour;
class CardsSettings;

// The card table of one level: the stacks of face-down cards around the face-up active
// card, the deal, the card to choose (the top card of a stack, changed by tapping another
// stack's top card) and, for each prediction, the flip, the verdict, the flight onto the
// active card and the regrouping of the stacks. The move sequence decides every card; the
// level flow drives the table and books coins and attempts.
class GameLevel : public Core::MyBehaviour {
public:
    static constexpr const char* ActiveCardName = "ActiveCard";
    static constexpr const char* ActiveCardIndicator = "BaseCard";
    // Cards fill this part of a layout cell, so a stack's cards fan over each other.
    static constexpr float CardScale = 0.62f;
    // Between two cards of the deal.
    static constexpr float DealStep = 0.1f;

    // Builds the layout, the move sequence and every card at the spawn point.
    void Init(DB::LevelData levelData, Engine::GameObject& spawnCard);
    // The deal: every card to its place, then the active card flips; then the first
    // stack's top card becomes the card to choose, the level model hears that the level
    // started, and `onComplete` runs. Only the first call deals.
    void TryStartAnimation(std::function<void()> onComplete);
    // Plays one prediction and returns its verdict at once; `onEnrollmentCoins(isTrue)`
    // runs when the card has been flipped and `onComplete(isTrue, noCard)` when the table
    // is idle again. Refused (nothing) unless the table is idle with a card to choose:
    // before and during the deal, while a step runs and once the cards are gone.
    std::optional<bool> TryPlayerChoice(ChoiceType choiceType, std::function<void(bool)> onEnrollmentCoins,
        std::function<void(bool isTrue, bool noCard)> onComplete);

    // A card reports a tap on it; remembered for the next frame unless a step runs or
    // taps are stopped.
    void ClickCard(CardBehaviour& card);

    bool IsAnimation() const { return _isAnimation; }
    bool IsStop() const { return _isStop; }
    void SetStop(bool stop) { _isStop = stop; }
    bool IsNoCards() const { return _stacksCardsBehaviour.empty(); }
    // The deal has ended (whatever came after).
    bool IsDealt() const { return _state != TableState::LaidOut && _state != TableState::Dealing; }
    // Idle with a card to choose: a prediction would be played.
    bool IsReadyForChoice() const;
    int OpenedCardCount() const { return _countOpenedCards; }
    const DB::LevelData& GetLevelData() const { return _levelData; }
    const Field::GameLevelField* GetField() const { return _gameLevelField.get(); }

    CardBehaviour* ActiveCard() const;
    CardBehaviour* CardToChoice() const;
    // The face-down cards by stack, top card first.
    std::vector<std::vector<CardBehaviour*>> Stacks() const;

    // The regrouping of stacks after their top card left, by the layout's test of
    // separate stacks: a card opens a new stack only when it is apart from every earlier
    // card of its old stack. Stacks are never joined.
    static std::vector<std::vector<Field::Point>> Regroup(const std::vector<std::vector<Field::Point>>& stacks);

protected:
    void Update(float deltaTime) override;

private:
    using CardRef = Engine::WeakRef<CardBehaviour>;

    enum class TableState { LaidOut, Dealing, Idle, Prediction, Empty };

    CardBehaviour* MakeCard(const std::string& name, Engine::Vector3 position);
    void SetCardToChoice(CardBehaviour& card);
    void OnFlipped(
        bool isTrue, std::function<void(bool)> onEnrollmentCoins, std::function<void(bool, bool)> onComplete);
    void TryAfterFly(bool isTrue, const std::function<void(bool, bool)>& onComplete);
    int NextSortingOrder() { return _sortingOrderShirt++; }

    std::unique_ptr<Field::GameLevelField> _gameLevelField;
    std::unique_ptr<Level::GameLevel::Moves::IGameLevelMoves> _gameLevelMoves;
    const CardsSettings* _cardsSettings = nullptr;
    CardRef _activeCardBehaviour;
    CardRef _activeCardToChoiceBehaviour;
    std::vector<std::vector<CardRef>> _stacksCardsBehaviour;
    std::vector<CardRef> _clickCardByRaycast;
    Engine::WeakRef<Engine::GameObject> _spawnCard;
    DB::LevelData _levelData;
    TableState _state = TableState::LaidOut;
    int _countOpenedCards = 0;
    int _sortingOrderShirt = 1;
    bool _isAnimation = false;
    bool _isStop = false;
};

}
