#pragma once
#include "cards/values/Card.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "engine/anim/Tween.h"
#include "levels/records/Point.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class SpriteRenderer;
class TextRenderer;
}
namespace MyGame::Core {
class AnimStopAction;
}

namespace MyGame::LevelPlay {

namespace Card = Level::Card;

class CardsSettings;

// One card on the table: its back (the shirt) or its face, its animations, its flights
// and its taps. It decides nothing: the card table drives every step and hears when one
// has ended. The card's template is "Card" (CardsSettings names it); the Card animator
// controller drives its parts.
class CardBehaviour : public Core::MyBehaviour {
public:
    static constexpr const char* TemplateName = "Card";
    // The flight of a chosen card onto the active card's place.
    static constexpr float TIME_TO_ACTIVE_CARD = 0.8f;
    // The move that goes with a right answer.
    static constexpr float TIME_TO_PLACE_CARD = 1.0f;
    // The shortest deal flight, so a card whose place is level with (or above) the spawn
    // point still visibly travels there.
    static constexpr float MinFlightTime = 0.15f;
    // Sorting orders a card spans; its shirt order picks the band.
    static constexpr int OrdersPerCard = 4;

    static void RegisterTemplate(Engine::TemplateRegistry& templates);
    // The back the player chose in the shop, or the default back.
    static std::string CurrentShirtSprite();

    // Keeps the graphics source and the tap callback, puts the card at the world
    // `position` and scales it by `scale`.
    void Init(const CardsSettings& cardsSettings, Engine::Vector3 position, float scale,
        std::function<void(const std::string&)> onclick);
    void InitShirt();
    // Shows `card` on the face; `indexLastCard` (cards revealed so far) lifts each new face
    // above the earlier ones. A card without graphics shows its name in text, with a warning.
    void InitFace(const Card::Card& card, int indexLastCard);
    void TryShirt(bool isActive);
    void TrySortingReorderShirt(int sortingOrder);
    int GetSortingOrderShirt() const { return _sortingOrderShirt; }
    void TryFace();
    void TryRotate(std::function<void()> onComplete);
    void TryFaceTrueChoice(std::function<void()> onComplete);
    void TryFaceWrongChoice(std::function<void()> onComplete);
    void TryFlyToPositionActiveCard(Engine::Vector3 position, std::function<void()> onComplete);
    void TryFlyToPosition(Engine::Vector3 position, std::function<void()> onComplete, float delay);

    const Card::Card& GetCard() const { return _card; }
    bool HasCard() const { return _hasCard; }
    bool IsOpened() const { return _isOpened; }
    Level::GameLevel::Field::Point PlaceCard;

protected:
    void Created() override;
    void Update(float deltaTime) override;
    void Destroyed() override;

private:
    void PlayAndWait(const char* state, std::function<void()> onComplete);
    void OnComplete();
    void KillTweener();
    void PlaySound(const char* key) const;
    std::vector<Engine::SpriteRenderer*> Renderers() const;

    const CardsSettings* _cardsSettings = nullptr;
    std::function<void(const std::string&)> _onclick;
    std::function<void()> _onCompleteAnim;
    Engine::Subscription _animComplete;
    Engine::Tween _tweener;
    Engine::Animator* _animator = nullptr;
    Core::AnimStopAction* _animStopAction = nullptr;
    Engine::SpriteRenderer* _shirtSprite = nullptr;
    Engine::SpriteRenderer* _faceSprite = nullptr;
    std::vector<Engine::SpriteRenderer*> _suitSprites;
    std::vector<Engine::SpriteRenderer*> _dignitySprites;
    Engine::TextRenderer* _fallbackText = nullptr;
    Card::Card _card;
    bool _hasCard = false;
    bool _isOpened = false;
    int _sortingOrderShirt = 0;
};

}
