/*
 * Runs the card table of one level: it creates the cards, deals them, resolves predictions and
 * moves the choice from card to card. Init must come first, then TryStartAnimation, and after that
 * TryPlayerChoice once per prediction. A prediction runs as a chain of animation callbacks, from
 * the flip through OnFlipped to TryAfterFly, which sets up the next choice. `_state` and
 * `_isAnimation` block new input meanwhile. Taps are queued by ClickCard and handled in Update.
 */
#include "levelplay/GameLevel.h"

#include "core/markers/Indicator.h"
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "levelplay/CardBehaviour.h"
#include "levelplay/CardsSettings.h"
#include "levelplay/LevelAttempt.h"
#include "levels/ILevel.h"
#include "services/MSettings.h"
#include "services/Vibration.h"

#include <algorithm>

namespace MyGame::LevelPlay {

namespace {

using Engine::Vector3;

// Splits each stack where a card lies apart from every earlier card of it.
template <class T, class PointOf>
std::vector<std::vector<T>> RegroupStacks(const std::vector<std::vector<T>>& stacks, PointOf pointOf)
{
    std::vector<std::vector<T>> regrouped;
    for (const std::vector<T>& stack : stacks) {
        if (stack.empty())
            continue;
        // The first card always opens a group, so no group is ever empty and front() is valid on
        // each.
        regrouped.push_back({ stack[0] });
        for (std::size_t i = 1; i < stack.size(); ++i) {
            Field::Point point = pointOf(stack[i]);
            // The neighbour is tested first, and the full search back runs only when the two
            // differ. For cards A, B, C where B touches A and C touches neither, the result is {A,
            // B} and {C}. If C touches A but not B, it stays in the current group.
            if (Field::GameLevelField::IsPointsDifferentStacks(pointOf(stack[i - 1]), point)) {
                bool apart = true;
                for (std::size_t j = i; j-- > 0 && apart;)
                    apart = Field::GameLevelField::IsPointsDifferentStacks(pointOf(stack[j]), point);
                if (apart)
                    regrouped.emplace_back();
            }
            regrouped.back().push_back(stack[i]);
        }
    }
    return regrouped;
}

int CountLoseLevel()
{
    Level::ILevel* level = Core::Game::Level();
    return level ? level->CountLoseLevel() : 0;
}

}

// Applies to bare points the same rule the table applies to its cards after each prediction.
std::vector<std::vector<Field::Point>> GameLevel::Regroup(const std::vector<std::vector<Field::Point>>& stacks)
{
    return RegroupStacks(stacks, [](const Field::Point& point) { return point; });
}

void GameLevel::Init(DB::LevelData levelData, Engine::GameObject& spawnCard)
{
    _spawnCard = Engine::RefTo(spawnCard);
    _cardsSettings = &CardsSettings::Instance();
    _levelData = std::move(levelData);

    _gameLevelField = LevelAttempt::SettleField(_levelData);
    Engine::World& world = GetWorld();
    // Positions and scale have to be ready before the first MakeCard, which reads the scale
    // factor.
    _gameLevelField->GeneratePositionCards(world.GetScreen(), world.GetMainCamera());
    _gameLevelMoves = LevelAttempt::SettleMoves(_levelData, CountLoseLevel());

    Vector3 spawn = spawnCard.GetTransform().GetPosition();
    CardBehaviour* active = MakeCard(ActiveCardName, spawn);
    if (active) {
        active->InitFace(_levelData.ActiveCard, _countOpenedCards);
        if (auto* indicator = active->GetGameObject().GetComponent<Core::Indicator>())
            indicator->SetId(ActiveCardIndicator);
        _activeCardBehaviour = Engine::RefTo(*active);
    }
    const auto& places = _gameLevelField->PlaceCards();
    const auto& points = _gameLevelField->StacksCardsPoints();
    // Places and points are parallel lists, and the shorter one sets the limit. TryStartAnimation
    // looks up places by the same two indexes, so the cards must keep this order until they are
    // dealt.
    for (std::size_t s = 0; s < places.size() && s < points.size(); ++s) {
        _stacksCardsBehaviour.emplace_back();
        for (std::size_t c = 0; c < places[s].size() && c < points[s].Points.size(); ++c) {
            // The names follow "Card{stack}{card}" and may repeat on large tables
            // (stack 1 card 11, stack 11 card 1); the table tells cards apart by object.
            CardBehaviour* card = MakeCard(Engine::Str("Card", s, c), spawn);
            if (!card)
                continue;
            card->PlaceCard = points[s].Points[c];
            card->TryShirt(false);
            _stacksCardsBehaviour.back().push_back(Engine::RefTo(*card));
        }
        // Empty stacks are not kept, because later code takes front() of a stack without a check.
        if (_stacksCardsBehaviour.back().empty())
            _stacksCardsBehaviour.pop_back();
    }
}

CardBehaviour* GameLevel::MakeCard(const std::string& name, Vector3 position)
{
    Engine::GameObject* object = GetWorld().Instantiate(_cardsSettings->GetCardPrefab(), &GetGameObject());
    CardBehaviour* card = object ? object->GetComponent<CardBehaviour>() : nullptr;
    if (!card) {
        Engine::Log::Warning(Engine::Str("GameLevel: the card template '", _cardsSettings->GetCardPrefab(),
            "' is not registered or has no CardBehaviour; the table lacks '", name, "'"));
        // An object without the component would otherwise stay on the table as a child that
        // nothing controls.
        if (object)
            object->Destroy();
        return nullptr;
    }
    object->SetName(name);
    // The tap handler holds the card weakly and ignores the name it is given, so a destroyed card
    // does nothing and equal names cannot be confused.
    card->Init(*_cardsSettings, position, CardScale * _gameLevelField->ScaleFactor(),
        [this, ref = Engine::RefTo(*card)](const std::string&) {
            if (CardBehaviour* tapped = ref.Get())
                ClickCard(*tapped);
        });
    card->InitShirt();
    return card;
}

void GameLevel::TryStartAnimation(std::function<void()> onComplete)
{
    // The deal starts only from LaidOut and leaves that state at once, so a second call has no
    // effect and its callback is not called.
    if (_state != TableState::LaidOut)
        return;
    _state = TableState::Dealing;
    _isAnimation = true;
    float delay = 0;
    const auto& places = _gameLevelField->PlaceCards();
    // Cards are dealt from the last stack and card back to the first, each DealStep after the one
    // before. With three cards the delays are 0, 1 and 2 steps, and the active card follows at 3.
    for (std::size_t s = _stacksCardsBehaviour.size(); s-- > 0;)
        for (std::size_t c = _stacksCardsBehaviour[s].size(); c-- > 0;) {
            CardBehaviour* card = _stacksCardsBehaviour[s][c].Get();
            if (!card)
                continue;
            card->TrySortingReorderShirt(NextSortingOrder());
            card->TryFlyToPosition(places[s][c], nullptr, delay);
            delay += DealStep;
        }
    CardBehaviour* active = ActiveCard();
    auto dealt = [this, onComplete = std::move(onComplete)] {
        // The table is made ready before the callbacks run, so `onComplete` may already ask for a
        // prediction.
        _isAnimation = false;
        _state = IsNoCards() ? TableState::Empty : TableState::Idle;
        if (!IsNoCards())
            if (CardBehaviour* first = _stacksCardsBehaviour.front().front().Get())
                SetCardToChoice(*first);
        if (Level::ILevel* level = Core::Game::Level())
            level->LevelStarted();
        if (onComplete)
            onComplete();
    };
    // With no active card there is no flight to wait for, so the deal is closed at once;
    // IsReadyForChoice still refuses predictions.
    if (!active) {
        dealt();
        return;
    }
    active->TrySortingReorderShirt(NextSortingOrder());
    active->TryFlyToPosition(
        _gameLevelField->PlaceActiveCard(),
        [this, dealt = std::move(dealt)]() mutable {
            if (CardBehaviour* card = ActiveCard())
                card->TryRotate(std::move(dealt));
        },
        delay);
}

bool GameLevel::IsReadyForChoice() const
{
    return _state == TableState::Idle && !_isAnimation && CardToChoice() && ActiveCard();
}

// Returns nothing and calls neither callback when the table is not ready. Otherwise the result is
// known and returned at once, while the callbacks follow with the animation.
std::optional<bool> GameLevel::TryPlayerChoice(
    ChoiceType choiceType, std::function<void(bool)> onEnrollmentCoins, std::function<void(bool, bool)> onComplete)
{
    if (!IsReadyForChoice())
        return std::nullopt;
    CardBehaviour* card = CardToChoice();
    // The card on the table has had no value until now: the moves decide it from the active card
    // and the choice, and InitFace puts it on before the flip.
    auto [drawn, isTrue] = _gameLevelMoves->GetCardByChoicePlayer(ActiveCard()->GetCard(), choiceType);
    _state = TableState::Prediction;
    _isAnimation = true;
    _countOpenedCards += 1;
    // Update does not check for a running animation, so a tap left in the queue could switch the
    // chosen card in the middle of the flip.
    _clickCardByRaycast.clear();
    card->InitFace(drawn, _countOpenedCards);
    // The result is captured by an initializer because C++17 does not allow a structured binding
    // to be captured by name.
    card->TryRotate([this, isTrue = isTrue, onEnrollmentCoins = std::move(onEnrollmentCoins),
                        onComplete = std::move(onComplete)]() mutable {
        OnFlipped(isTrue, std::move(onEnrollmentCoins), std::move(onComplete));
    });
    return isTrue;
}

void GameLevel::OnFlipped(
    bool isTrue, std::function<void(bool)> onEnrollmentCoins, std::function<void(bool, bool)> onComplete)
{
    if (onEnrollmentCoins)
        onEnrollmentCoins(isTrue);
    CardBehaviour* card = CardToChoice();
    if (!card)
        return;
    // Both outcomes end in this flight. The card is looked up again because time passes between
    // the flip and the take-off.
    auto fly = [this, isTrue, onComplete = std::move(onComplete)] {
        CardBehaviour* flown = CardToChoice();
        if (!flown)
            return;
        flown->TryFlyToPositionActiveCard(
            _gameLevelField->PlaceActiveCard(), [this, isTrue, onComplete] { TryAfterFly(isTrue, onComplete); });
    };
    if (isTrue) {
        card->TryFaceTrueChoice(std::move(fly));
        return;
    }
    if (Services::MSettings::Instance().VibrationEnabled())
        if (Core::GameCore* core = Core::GameCore::Instance())
            if (auto* vibration = core->GetService<Services::Vibration>())
                vibration->VibrateLong();
    card->TryFaceWrongChoice(std::move(fly));
}

void GameLevel::TryAfterFly(bool isTrue, const std::function<void(bool, bool)>& onComplete)
{
    CardBehaviour* flown = CardToChoice();
    for (auto stack = _stacksCardsBehaviour.begin(); stack != _stacksCardsBehaviour.end(); ++stack) {
        auto found
            = std::find_if(stack->begin(), stack->end(), [flown](const CardRef& card) { return card.Get() == flown; });
        if (found == stack->end())
            continue;
        stack->erase(found);
        // Erasing the stack invalidates the iterator, so the loop has to end right after it.
        if (stack->empty())
            _stacksCardsBehaviour.erase(stack);
        break;
    }
    // The predicted card becomes the active card, and the next prediction is compared with it.
    if (flown)
        _activeCardBehaviour = Engine::RefTo(*flown);
    // Cleared before the next choice, or SetCardToChoice would call TryShirt(false) on the card
    // that has just become active.
    _activeCardToChoiceBehaviour = {};

    if (IsNoCards()) {
        _state = TableState::Empty;
        _isAnimation = false;
        if (onComplete)
            onComplete(isTrue, true);
        return;
    }
    // A card that touched only the removed one may now lie apart, so the stacks are split again
    // and its group gets a front card of its own to choose.
    _stacksCardsBehaviour = RegroupStacks(_stacksCardsBehaviour, [](const CardRef& card) {
        const CardBehaviour* behaviour = card.Get();
        return behaviour ? behaviour->PlaceCard : Field::Point {};
    });
    if (CardBehaviour* next = _stacksCardsBehaviour.front().front().Get())
        SetCardToChoice(*next);
    // The state is released before the callback, so the caller may predict again from inside it.
    _state = TableState::Idle;
    _isAnimation = false;
    if (onComplete)
        onComplete(isTrue, false);
}

// Keeps one chosen card at a time: the previous one is switched back before the new one is marked
// and given the next sorting order.
void GameLevel::SetCardToChoice(CardBehaviour& card)
{
    if (CardBehaviour* previous = CardToChoice())
        previous->TryShirt(false);
    _activeCardToChoiceBehaviour = Engine::RefTo(card);
    card.TryShirt(true);
    card.TrySortingReorderShirt(NextSortingOrder());
}

// Only records the tap; taps during an animation or while the table is stopped are dropped.
void GameLevel::ClickCard(CardBehaviour& card)
{
    if (_isAnimation || _isStop)
        return;
    _clickCardByRaycast.push_back(Engine::RefTo(card));
}

void GameLevel::Update(float)
{
    if (_clickCardByRaycast.empty() || !CardToChoice())
        return;
    // Only the front card of a stack can be chosen. If several were tapped, the first stack in
    // order wins and the other taps are discarded.
    for (const auto& stack : _stacksCardsBehaviour) {
        CardBehaviour* top = stack.empty() ? nullptr : stack.front().Get();
        bool tapped = top
            && std::any_of(_clickCardByRaycast.begin(), _clickCardByRaycast.end(),
                [top](const CardRef& card) { return card.Get() == top; });
        if (!tapped)
            continue;
        // The chosen card is skipped, so tapping it again does not use up a sorting order.
        if (top != CardToChoice())
            SetCardToChoice(*top);
        break;
    }
    _clickCardByRaycast.clear();
}

CardBehaviour* GameLevel::ActiveCard() const
{
    return _activeCardBehaviour.Get();
}

CardBehaviour* GameLevel::CardToChoice() const
{
    return _activeCardToChoiceBehaviour.Get();
}

// Cards that no longer exist are left out, but their stack stays in the result even when it
// becomes empty, so stack indexes match the table.
std::vector<std::vector<CardBehaviour*>> GameLevel::Stacks() const
{
    std::vector<std::vector<CardBehaviour*>> stacks;
    for (const auto& stack : _stacksCardsBehaviour) {
        stacks.emplace_back();
        for (const CardRef& card : stack)
            if (CardBehaviour* behaviour = card.Get())
                stacks.back().push_back(behaviour);
    }
    return stacks;
}

}
