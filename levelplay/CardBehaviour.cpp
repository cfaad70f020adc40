/*
 * Builds the card object and runs its looks, animations, flights and taps. BuildCard lays out the
 * parts under fixed names, and Created finds them again by the same paths, so the two must change
 * together. Init stores the graphics source that InitFace needs, so it comes first. Animated steps
 * go through PlayAndWait, which holds one pending callback for OnComplete to run once, while
 * flights report through their own tween's end.
 */
#include "levelplay/CardBehaviour.h"

#include "core/markers/AnimStopAction.h"
#include "core/markers/Indicator.h"
#include "core/random/GameRandom.h"
#include "engine/ContentProblem.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"
#include "levelplay/CardsSettings.h"
#include "levelplay/LevelCustomization.h"
#include "services/AudioManager.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace MyGame::LevelPlay {

namespace Card = Level::Card;

namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

constexpr float Ppu = SpriteRenderer::DefaultPixelsPerUnit;
// The size of the card art in pixels; the manifest's centres are measured within it from the
// top-left corner.
constexpr Vector2 CardPixels { 250, 350 };
constexpr const char* CardsLayer = "Cards";

// The places of a card's band: what lies under the card, the card itself, the pieces
// printed on its face, and the overlays above it all.
enum BandPlace { Under = 0, Body = 1, Print = 2, Over = 3 };

// Where a face's pieces go, from the art manifest's card layout.
struct FacePiece {
    std::string name;
    Vector2 center;
    float height = 0;
    float rotation = 0;
};

// Reads the layout at the first call and shares it between all cards. A failed read is kept as
// well: the empty list stays for the rest of the run.
const std::vector<FacePiece>& FaceLayout()
{
    static const std::vector<FacePiece> pieces = [] {
        std::vector<FacePiece> read;
        Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
        auto json = Engine::Resources::LoadJson("art/manifest.json", problems);
        if (!json || !json->contains("card") || !(*json)["card"].contains("layout")) {
            Engine::Log::Warning("art/manifest.json: /card/layout is missing; card faces show no symbols");
            return read;
        }
        for (const auto& [name, entry] : (*json)["card"]["layout"].items()) {
            Engine::JsonReader reader(entry, "art/manifest.json", problems, "/card/layout/" + name);
            FacePiece piece;
            piece.name = name;
            // Without a two-element array the piece keeps its default centre.
            if (entry.contains("center") && entry["center"].is_array() && entry["center"].size() == 2)
                piece.center = { entry["center"][0].get<float>(), entry["center"][1].get<float>() };
            reader.Read("height", piece.height);
            reader.Read("rotation", piece.rotation);
            read.push_back(piece);
        }
        return read;
    }();
    return pieces;
}

// The position is local to the parent and in world units, hence the divisions by Ppu at the calls.
// The place serves as the sorting order until TrySortingReorderShirt moves the card to a band.
SpriteRenderer& AddSprite(GameObject& parent, std::string name, const std::string& sprite, BandPlace place,
    Vector3 position = {}, bool active = true)
{
    GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSpriteName(sprite);
    renderer.SetSortingLayerName(CardsLayer);
    renderer.SetSortingOrder(place);
    object.SetActive(active);
    return renderer;
}

void BuildCard(GameObject& card)
{
    GameObject& body = card.CreateChild("Body");
    AddSprite(body, "Shadow", "cards/card_shadow", Under, { 0, -6 / Ppu, 0 });
    AddSprite(body, "Shirt", "backs/back_01", Body);
    GameObject& face = body.CreateChild("Face");
    AddSprite(face, "Background", "cards/card_face", Body);
    for (const FacePiece& piece : FaceLayout()) {
        // Turns art pixels, y down from the top-left corner, into units from the card's centre, y
        // up. A centre of (25, 35) becomes (-100, 140) before the division.
        Vector3 position { (piece.center.x - CardPixels.x / 2) / Ppu, (CardPixels.y / 2 - piece.center.y) / Ppu, 0 };
        // The sprite name stays empty until InitFace knows the card.
        auto& renderer = AddSprite(face, piece.name, "", Print, position);
        renderer.GetTransform().SetLocalRotation(piece.rotation);
    }
    GameObject& fallback = face.CreateChild("Fallback");
    auto& text = fallback.AddComponent<Engine::TextRenderer>();
    text.SetSortingLayerName(CardsLayer);
    text.SetSortingOrder(Print);
    text.SetFontSize(90);
    text.SetBoxSize({ CardPixels.x / Ppu, CardPixels.y / Ppu });
    fallback.SetActive(false);
    // A new card shows its shirt, so the whole face starts hidden.
    face.SetActive(false);
    AddSprite(body, "Highlight", "cards/card_highlight", Over, {}, false);
    AddSprite(body, "Right", "cards/card_highlight_right", Over, {}, false);
    AddSprite(body, "Wrong", "cards/card_highlight_wrong", Over, {}, false);
    // The marks say right or wrong without relying on the overlay's colour.
    AddSprite(body, "RightMark", "cards/mark_right", Over, { 80 / Ppu, 130 / Ppu, 0 }, false);
    AddSprite(body, "WrongMark", "cards/mark_wrong", Over, { 80 / Ppu, 130 / Ppu, 0 }, false);

    auto& collider = card.AddComponent<Engine::BoxCollider2D>();
    // Covers the full card; Update tests taps against this box.
    collider.SetSize({ CardPixels.x / Ppu, CardPixels.y / Ppu });
    card.AddComponent<Core::Indicator>();
    card.AddComponent<Core::AnimStopAction>();
    card.AddComponent<Engine::Animator>("Card");
    // Added last, after every part that Created looks up.
    card.AddComponent<CardBehaviour>();
}

// The symbol of a suit for a face drawn in text.
const char* SuitSymbol(Card::Suit suit)
{
    switch (suit) {
    case Card::Suit::Clubs:
        return "\u2663";
    case Card::Suit::Diamonds:
        return "\u2666";
    case Card::Suit::Hearts:
        return "\u2665";
    case Card::Suit::Spades:
        return "\u2660";
    case Card::Suit::Random:
        break;
    }
    // Reached for Random, which has no symbol of its own, and for values outside the enum.
    return "?";
}

std::string FallbackText(const Card::Card& card)
{
    static const char* const Ranks[] = { "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A" };
    // The unsigned cast turns a negative value into a huge one, so the single test against 13
    // covers both ends. Index 9 with hearts gives "J" and the heart sign.
    auto index = static_cast<std::size_t>(card.GetDignity());
    return std::string(index < 13 ? Ranks[index] : "?") + SuitSymbol(card.GetSuit());
}

}

void CardBehaviour::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(TemplateName, BuildCard);
}

std::string CardBehaviour::CurrentShirtSprite()
{
    return LevelCustomization::ShirtSprite();
}

void CardBehaviour::Created()
{
    GameObject& object = GetGameObject();
    _animator = object.GetComponent<Engine::Animator>();
    _animStopAction = object.GetComponent<Core::AnimStopAction>();
    // Gives null when the child or its renderer is absent, which is why later methods test these
    // pointers before use.
    auto spriteAt = [&](const char* path) -> SpriteRenderer* {
        GameObject* child = object.FindChild(path);
        return child ? child->GetComponent<SpriteRenderer>() : nullptr;
    };
    _shirtSprite = spriteAt("Body/Shirt");
    _faceSprite = spriteAt("Body/Face/Background");
    for (const FacePiece& piece : FaceLayout()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Names beginning with "rank" go to the dignity list, all others to the suit list.
        if (SpriteRenderer* renderer = spriteAt(("Body/Face/" + piece.name).c_str()))
            (piece.name.rfind("rank", 0) == 0 ? _dignitySprites : _suitSprites).push_back(renderer);
    }
    if (GameObject* fallback = object.FindChild("Body/Face/Fallback"))
        _fallbackText = fallback->GetComponent<Engine::TextRenderer>();
}

void CardBehaviour::Init(
    const CardsSettings& cardsSettings, Vector3 position, float scale, std::function<void(const std::string&)> onclick)
{
    _cardsSettings = &cardsSettings;
    _hasCard = false;
    _onclick = std::move(onclick);
    _isOpened = false;
    GetTransform().SetPosition(position);
    // Multiplies the scale the object already has, so repeated calls build up: 0.5 twice leaves a
    // quarter.
    Vector3 local = GetTransform().GetLocalScale();
    GetTransform().SetLocalScale({ local.x * scale, local.y * scale, local.z * scale });
}

void CardBehaviour::InitShirt()
{
    if (_shirtSprite)
        _shirtSprite->SetSpriteName(CurrentShirtSprite());
}

void CardBehaviour::InitFace(const Card::Card& card, int indexLastCard)
{
    // Each revealed card flies onto the pile through a band above every card chosen
    // before it (TrySortingReorderShirt), which keeps the newest face on top.
    (void)indexLastCard;
    _card = card;
    _hasCard = true;
    // Absent settings and a card without an entry both end as an empty optional, which selects the
    // text face below.
    auto graphic = _cardsSettings ? _cardsSettings->GetCardGraphic(card.GetSuit(), card.GetDignity()) : std::nullopt;
    if (_faceSprite)
        _faceSprite->SetSpriteName(graphic ? graphic->face : "cards/card_face");
    for (SpriteRenderer* renderer : _suitSprites) {
        renderer->GetGameObject().SetActive(graphic.has_value());
        if (graphic)
            renderer->SetSpriteName(graphic->suit);
    }
    for (SpriteRenderer* renderer : _dignitySprites) {
        renderer->GetGameObject().SetActive(graphic.has_value());
        if (graphic)
            renderer->SetSpriteName(graphic->dignity);
    }
    // Each piece keeps its authored height whatever the symbol's own size.
    for (const FacePiece& piece : FaceLayout())
        if (GameObject* child = GetGameObject().FindChild("Body/Face/" + piece.name))
            if (auto* renderer = child->GetComponent<SpriteRenderer>(); renderer && renderer->GetSprite()) {
                // A piece height of 60 and a sprite 120 high give a scale of 0.5, used on both
                // axes to keep the proportions. A sprite of zero height gets 1, which avoids
                // dividing by zero.
                float size = renderer->GetSprite()->size.y;
                float pieceScale = size > 0 ? piece.height / size : 1;
                child->GetTransform().SetLocalScale({ pieceScale, pieceScale, 1 });
            }
    if (_fallbackText) {
        // Set in both cases, so a card that gets graphics after a text face hides the text again.
        _fallbackText->GetGameObject().SetActive(!graphic);
        if (!graphic) {
            Engine::Log::Warning(Engine::Str("CardsSettings has no graphics for ", card.ToString(),
                "; the card shows its name. Add its suit and dignity to assets/settings/CardsSettings.json"));
            _fallbackText->SetText(FallbackText(card));
            _fallbackText->SetColor(
                card.IsRed() ? Engine::Color::FromRgba8(0xc6, 0x28, 0x28) : Engine::Color::FromRgba8(0x21, 0x21, 0x21));
        }
    }
}

void CardBehaviour::TryShirt(bool isActive)
{
    if (_animator)
        _animator->Play(isActive ? "BaseLayer.ShirtActive" : "BaseLayer.ShirtStatic");
}

std::vector<SpriteRenderer*> CardBehaviour::Renderers() const
{
    // Inactive objects count too: the hidden face and overlays must change band along with the
    // visible parts.
    return GetGameObject().GetComponentsInChildren<SpriteRenderer>(Engine::Search::IncludeInactive);
}

void CardBehaviour::TrySortingReorderShirt(int sortingOrder)
{
    _sortingOrderShirt = sortingOrder;
    // Shirt order 3 gives base 12, so the card's pieces use 12 to 15 and the next card's band
    // starts at 16.
    int base = sortingOrder * OrdersPerCard;
    for (SpriteRenderer* renderer : Renderers())
        renderer->SetSortingOrder(base + renderer->GetSortingOrder() % OrdersPerCard);
    // The text is not a SpriteRenderer, so the loop above does not reach it.
    if (_fallbackText)
        _fallbackText->SetSortingOrder(base + Print);
}

void CardBehaviour::TryFace()
{
    _isOpened = true;
    if (_animator)
        _animator->Play("BaseLayer.FaceStatic");
}

void CardBehaviour::PlayAndWait(const char* state, std::function<void()> onComplete)
{
    // A newer wait replaces the pending callback; only the latest caller hears the end.
    _onCompleteAnim = std::move(onComplete);
    // Subscribes before the state is played, so that an early end signal is not missed.
    if (_animStopAction)
        _animComplete = _animStopAction->OnAnimComplete.Add([this] { OnComplete(); });
    if (_animator && _animStopAction) {
        _animator->Play(state);
        return;
    }
    Engine::Log::Warning(Engine::Str("CardBehaviour '", GetGameObject().GetName(), "': no animator or relay to play '",
        state, "'; the step ends at once"));
    // Nothing would signal the end here, so a zero delay calls OnComplete and the caller's
    // sequence can go on.
    DoActionAfterDelay(0, [this] { OnComplete(); });
}

void CardBehaviour::OnComplete()
{
    // The subscription and the callback are both cleared before the callback runs, because it may
    // start the next animation through PlayAndWait and fill them again. Clearing them afterwards
    // would wipe out that new wait.
    _animComplete.Reset();
    if (auto done = std::move(_onCompleteAnim)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        _onCompleteAnim = nullptr;
        done();
    }
}

void CardBehaviour::PlaySound(const char* key) const
{
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound(key, false);
}

void CardBehaviour::TryRotate(std::function<void()> onComplete)
{
    // Set before the turn starts, so Update ignores further taps while the card is still rotating.
    _isOpened = true;
    PlayAndWait("BaseLayer.ShirtRotateToHide", std::move(onComplete));
    PlaySound("audio_flip_card");
}

// Stops the move begun by TryFaceTrueChoice, the only tween kept in _tweener, so that it does not
// pull against the next one.
void CardBehaviour::KillTweener()
{
    _tweener.Kill();
    _tweener = {};
}

void CardBehaviour::TryFaceTrueChoice(std::function<void()> onComplete)
{
    KillTweener();
    Vector3 from = GetTransform().GetPosition();
    // Heads halfway to the origin in x and y: from (4, -2) to (2, -1). The callback waits for the
    // animation started below, not for this move.
    _tweener = Engine::Tweens::Path(GetGameObject(), { { from.x * 0.5f, from.y * 0.5f, from.z } }, TIME_TO_PLACE_CARD)
                   .SetEase(Engine::Ease::Linear)
                   .SetLink(GetLifetime().Token())
                   .OnComplete([this] { _tweener = {}; });
    PlayAndWait("BaseLayer.FaceTrueChoice", std::move(onComplete));
    PlaySound("audio_card_correct");
}

void CardBehaviour::TryFaceWrongChoice(std::function<void()> onComplete)
{
    PlayAndWait("BaseLayer.FaceWrongChoice", std::move(onComplete));
    PlaySound("audio_card_wrong");
}

void CardBehaviour::TryFlyToPositionActiveCard(Vector3 position, std::function<void()> onComplete)
{
    KillTweener();
    // The core's random source, so the cards on the pile lie each at its own offset and tilt.
    auto& random = Core::GameRandom();
    // Separate statements fix the order in which the shared random source is drawn from. The first
    // two values become offsets of at most 0.1 units either way.
    int a = random.GetRandomValue(-10, 10);
    int b = random.GetRandomValue(-10, 10);
    int c = random.GetRandomValue(-15, 15);
    // A turn whose quaternion has z = c / 100 and w = 1.
    float tilt = 2.0f * std::atan2(static_cast<float>(c) * 0.01f, 1.0f) * 180.0f / 3.14159265f;
    // Taken now, not when the delayed turn begins. A c of 15 tilts the card by about 17 degrees,
    // and the 0.4 s wait plus the 0.4 s turn end together with the 0.8 s flight.
    float start = GetTransform().GetLocalRotation();
    DoActionAfterDelay(0.4f, [this, start, tilt] {
        Engine::Tweens::Rotate(GetGameObject(), start + tilt, 0.4f).SetLink(GetLifetime().Token());
    });
    Vector3 to { position.x + static_cast<float>(a) * 0.01f, position.y + static_cast<float>(b) * 0.01f, position.z };
    Engine::Tweens::Path(GetGameObject(), { to }, TIME_TO_ACTIVE_CARD)
        .SetEase(Engine::Ease::Linear)
        .SetLink(GetLifetime().Token())
        .OnComplete([done = std::move(onComplete)] {
            // The callback may be empty, and calling an empty std::function throws.
            if (done)
                done();
        });
}

void CardBehaviour::TryFlyToPosition(Vector3 position, std::function<void()> onComplete, float delay)
{
    Vector3 from = GetTransform().GetPosition();
    // Ten units of height take one second, and sideways distance does not count. From y 6 to y 1
    // the flight lasts 0.5 s; the minimum applies to drops under 1.5 units.
    float duration = std::fabs(from.y - position.y) / 10.0f;
    if (duration < MinFlightTime)
        duration = MinFlightTime;
    Engine::Tweens::Path(GetGameObject(), { position }, duration)
        .SetEase(Engine::Ease::Linear)
        .SetDelay(delay)
        .SetLink(GetLifetime().Token())
        .OnComplete([done = std::move(onComplete)] {
            if (done)
                done();
        });
    // Uses the same delay as the tween, so the sound comes as the card sets off.
    DoActionAfterDelay(delay, [this] { PlaySound("audio_see_cards"); });
}

void CardBehaviour::Update(float)
{
    // Only a closed card with a tap callback listens, so passing an empty one to Init makes the
    // card ignore taps.
    if (_isOpened || !_onclick)
        return;
    Engine::World& world = GetWorld();
    const Engine::Input& input = world.GetInput();
    if (!input.WasPointerPressed())
        return;
    Vector2 screen = input.GetPointerPosition();
    auto* collider = GetGameObject().GetComponent<Engine::BoxCollider2D>();
    // The pointer is in screen coordinates and the collider in the world's, so the camera converts
    // between them.
    if (!collider || !collider->OverlapPoint(world.GetMainCamera().ScreenToWorld(screen)))
        return;
    // The panel, a window or an overlay in front of the card takes the tap.
    if (Engine::EventSystem::Ensure(world).RaycastObject(screen))
        return;
    // The object's name is all the callback gets to tell the cards apart.
    _onclick(GetGameObject().GetName());
}

void CardBehaviour::Destroyed()
{
    // The subscribed handler captures this, so it must be gone before the card is.
    _animComplete.Reset();
}

}
