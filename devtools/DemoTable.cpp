/*
 * Builds a playable demo scene: stacks of face-down cards, one open active card and an interface
 * with a turn button. Build lays out the field, makes the cards, hands weak references to
 * DemoTableFlow, wires the interface to it and starts it with Begin. A click then runs Turn, which
 * starts the flip clip; the clip's mark calls the card's onFlipped, which moves the card onto the
 * active one and replaces it. Sorting orders are shared out in bands of four per card, a rule that
 * MakeCard, SetBaseOrder and Turn all depend on.
 */
#include "devtools/DemoTable.h"

#include "cards/values/Card.h"
#include "core/random/GameRandom.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "levels/GameLevelField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <vector>

namespace MyGame::DevTools {

namespace {

namespace Cards = MyGame::Level::Card;
using Engine::Color;
using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

constexpr float Ppu = SpriteRenderer::DefaultPixelsPerUnit;
// The layout's grid keeps two rows (1.1 units) between the active card and the nearest
// stack; cards of this size clear it, and a stack's cards fan over each other.
constexpr float CardScale = 0.62f;
// The card size in art pixels. The manifest's piece centers are measured in this frame from its
// top left corner, and MakeCard converts them to units around the card's middle.
constexpr float CardWidthPixels = 250;
constexpr float CardHeightPixels = 350;
// The band of one card: 0 shadow, 1 back and face background, 2 face pieces, 3 highlights and
// marks. A fifth level would run into the next card's band and break the remainder in
// SetBaseOrder.
constexpr int OrdersPerCard = 4;
constexpr const char* BackSprite = "backs/back_02";
constexpr const char* BoldFont = "DejaVuSans-Bold";

// Where a face's pieces go, from the art manifest's card layout.
struct FacePiece {
    std::string name;
    Vector2 center;
    float height = 0;
    float rotation = 0;
};

// An absent manifest or layout gives an empty list, and the cards are then built with a face
// background but no rank or suit.
std::vector<FacePiece> ReadFaceLayout()
{
    std::vector<FacePiece> pieces;
    auto json = Engine::Resources::LoadJson("art/manifest.json");
    if (!json || !json->contains("card") || !(*json)["card"].contains("layout"))
        return pieces;
    // Problems found by the reader go to the warning log, and the piece is still added with
    // whatever values it has.
    Engine::ContentProblems logged(Engine::ContentProblems::Report::ToWarningLog);
    for (const auto& [name, entry] : (*json)["card"]["layout"].items()) {
        Engine::JsonReader reader(entry, "art/manifest.json", logged, "/card/layout/" + name);
        FacePiece piece;
        piece.name = name;
        // A center that is not a pair is left at (0, 0), which places the piece on the card's top
        // left corner.
        if (entry.contains("center") && entry["center"].is_array() && entry["center"].size() == 2)
            piece.center = { entry["center"][0].get<float>(), entry["center"][1].get<float>() };
        reader.Read("height", piece.height);
        reader.Read("rotation", piece.rotation);
        pieces.push_back(piece);
    }
    return pieces;
}

// Lower-case suit names as the art names them ("cards/suit_hearts").
std::string SuitArt(Cards::Suit suit)
{
    std::string name = Cards::ToString(suit);
    // The character goes in as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(
        name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "cards/suit_" + name;
}

std::string RankArt(Cards::Dignity dignity, bool red)
{
    static const char* const Ranks[] = { "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A" };
    // The table follows the numeric order of the dignities: value 0 is "2", 8 is "10" and 12 is
    // "A", so a red 8 gives "cards/rank_red_10". Anything beyond the table also falls back to the
    // ace.
    auto index = static_cast<std::size_t>(dignity);
    return std::string(red ? "cards/rank_red_" : "cards/rank_black_") + (index < 13 ? Ranks[index] : "A");
}

// Makes a child with one renderer on the "Cards" layer. The position is local to the parent, and
// the renderer is returned so that MakeCard can scale, turn or hide the piece.
SpriteRenderer& AddSprite(
    GameObject& parent, std::string name, const std::string& sprite, int order, Vector3 position = {})
{
    GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSpriteName(sprite);
    renderer.SetSortingLayerName("Cards");
    renderer.SetSortingOrder(order);
    return renderer;
}

// One card of the table. The Card controller's clips drive Body, Body/Shirt, Body/Face and
// Body/Highlight; its CompleteAnim mark ends the flip.
class DemoCard : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    // Set by Turn before it plays the flip, and used up by the clip's mark.
    std::function<void()> onFlipped;

    bool ReceiveAnimationEvent(const std::string& name) override
    {
        if (name != "CompleteAnim")
            return false;
        // The callback is moved to a local before it runs, so it stays alive for the whole call
        // even if onFlipped is assigned again meanwhile.
        if (auto done = std::move(onFlipped))
            done();
        return true;
    }

    // Puts every renderer of the card at its place in the card's band of orders.
    void SetBaseOrder(int base)
    {
        // The remainder keeps each renderer's level within the card: with base 16, a piece at
        // order 6 goes to 16 + 2 = 18. Inactive children are included because the face and the
        // highlights start hidden and must move along with the rest. Base has to be a multiple of
        // OrdersPerCard, or a second call would read wrong levels.
        for (SpriteRenderer* renderer :
            GetGameObject().GetComponentsInChildren<SpriteRenderer>(Engine::Search::IncludeInactive))
            renderer->SetSortingOrder(base + renderer->GetSortingOrder() % OrdersPerCard);
    }
};

// Builds a card face down, with its face and all highlights inactive. The names Body, Shirt, Face
// and Highlight and their nesting are the paths the animation clips drive, so renaming or moving
// one cuts it off from its clip.
GameObject& MakeCard(Engine::World& world, GameObject& table, std::string name, Cards::Card value, Vector3 place,
    float scale, int order, const std::vector<FacePiece>& layout)
{
    GameObject& card = world.CreateObject(std::move(name), &table);
    card.GetTransform().SetLocalPosition(place);
    card.GetTransform().SetLocalScale({ scale, scale, 1 });
    GameObject& body = card.CreateChild("Body");
    int base = order * OrdersPerCard;
    AddSprite(body, "Shadow", "cards/card_shadow", base, { 0, -6 / Ppu, 0 });
    AddSprite(body, "Shirt", BackSprite, base + 1);
    GameObject& face = body.CreateChild("Face");
    // Back and face background share one level; the face stays inactive until a clip shows it.
    AddSprite(face, "Background", "cards/card_face", base + 1);
    bool red = value.IsRed();
    for (const FacePiece& piece : layout) {
        // A prefix test: names that begin with "rank" get the rank art, and every other name gets
        // the suit art.
        bool rank = piece.name.rfind("rank", 0) == 0;
        std::string sprite = rank ? RankArt(value.GetDignity(), red) : SuitArt(value.GetSuit());
        const Engine::SpriteInfo* info = Engine::SpriteCatalog::Find(sprite);
        // Scales the sprite to the layout's height, so a piece of height 70 drawn with a sprite
        // 140 pixels tall gets 0.5. A sprite that is unknown or has no height keeps scale 1.
        float pieceScale = info && info->size.y > 0 ? piece.height / info->size.y : 1;
        // Moves the origin from the top left corner to the middle and turns y upward. A center of
        // (35, 45) becomes (35 - 125, 175 - 45) = (-90, 130) pixels, then divided by Ppu.
        Vector3 position { (piece.center.x - CardWidthPixels / 2) / Ppu, (CardHeightPixels / 2 - piece.center.y) / Ppu,
            0 };
        auto& renderer = AddSprite(face, piece.name, sprite, base + 2, position);
        renderer.GetTransform().SetLocalScale({ pieceScale, pieceScale, 1 });
        renderer.GetTransform().SetLocalRotation(piece.rotation);
    }
    AddSprite(body, "Highlight", "cards/card_highlight", base + 3).GetGameObject().SetActive(false);
    AddSprite(body, "Right", "cards/card_highlight_right", base + 3).GetGameObject().SetActive(false);
    AddSprite(body, "Wrong", "cards/card_highlight_wrong", base + 3).GetGameObject().SetActive(false);
    // 90 pixels right and 140 up from the middle, inside the half size of 125 by 175, so the mark
    // sits near the top right corner.
    AddSprite(body, "RightMark", "cards/mark_right", base + 3, { 90 / Ppu, 140 / Ppu, 0 })
        .GetGameObject()
        .SetActive(false);
    AddSprite(body, "WrongMark", "cards/mark_wrong", base + 3, { 90 / Ppu, 140 / Ppu, 0 })
        .GetGameObject()
        .SetActive(false);
    face.SetActive(false);
    // Turn uses both components without a null check, so every card placed in the stacks needs
    // them.
    card.AddComponent<DemoCard>();
    card.AddComponent<Engine::Animator>("Card");
    return card;
}

// Suit and dignity are drawn independently of earlier cards; there is no deck, so the same card
// can appear more than once on the table.
Cards::Card RandomCard()
{
    auto& random = Core::GameRandom();
    return Cards::Card(static_cast<Cards::Suit>(random.GetRandomValue(4)),
        static_cast<Cards::Dignity>(random.GetRandomValue(Cards::ConcreteDignityCount)));
}

// The flow of the table: which card turns next and what the button says.
class DemoTableFlow : public Engine::Component {
public:
    // The cards still to be turned, by stack and in turning order. A turned card leaves an empty
    // reference behind instead of being erased, and a destroyed one reads as empty too.
    std::vector<std::vector<Engine::WeakRef<GameObject>>> stacks;
    Engine::WeakRef<GameObject> active;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Text> label;
    Engine::WeakRef<Engine::Text> counter;
    // The band for the next turned card. Build sets it above all dealt cards, and it grows with
    // each turn, so a later card covers the earlier ones.
    int nextOrder = 1;
    // True from the start of a turn until the card has landed. It guards Turn itself, while the
    // disabled button shows the same state to the player.
    bool busy = false;

    // Needs the stacks and the interface references in place, since it marks the first card and
    // fills in both texts.
    void Begin()
    {
        MarkNext();
        UpdateTexts();
    }

    void Turn()
    {
        if (busy)
            return;
        GameObject* card = TakeNext();
        if (!card) {
            // With no card left the button deals again: loading the scene by name runs the builder
            // given in Register.
            GetWorld().LoadScene(DemoTable::SceneName);
            return;
        }
        busy = true;
        if (auto* b = button.Get())
            b->SetInteractable(false);
        auto* demo = card->GetComponent<DemoCard>();
        // Raised before the flip starts, so the card is above all others both while it turns and
        // while it travels.
        demo->SetBaseOrder(OrdersPerCard * nextOrder++);
        // The callbacks hold the card weakly and look it up again each time, because it may be
        // destroyed between the click, the end of the flip and the landing.
        Engine::WeakRef<GameObject> turning = Engine::RefTo(*card);
        demo->onFlipped = [this, turning] {
            GameObject* flipped = turning.Get();
            GameObject* target = active.Get();
            if (!flipped || !target)
                return;
            // The target is read when the flip ends, not at the click.
            Vector3 to = target->GetTransform().GetPosition();
            Engine::Tweens::Move(*flipped, to, 0.32f)
                .SetEase(Engine::Ease::InOutCubic)
                .SetLink(GetLifetime().Token())
                .OnComplete([this, turning] {
                    if (GameObject* landed = turning.Get()) {
                        // The old active card is destroyed before the landed one takes over its
                        // name and reference, so the next turn flies to the card that has just
                        // landed.
                        if (GameObject* old = active.Get())
                            old->Destroy();
                        landed->SetName(DemoTable::ActiveCardName);
                        active = Engine::RefTo(*landed);
                    }
                    busy = false;
                    if (auto* b = button.Get())
                        b->SetInteractable(true);
                    // Runs after TakeNext has emptied the landed card's reference, so the next
                    // card is marked and the count no longer includes this one.
                    MarkNext();
                    UpdateTexts();
                });
        };
        // Started last, because the clip's "CompleteAnim" mark looks for the onFlipped set above.
        card->GetComponent<Engine::Animator>()->Play("BaseLayer.ShirtRotateToHide");
    }

private:
    // Finds the next card without taking it. It walks the stacks in the same order as TakeNext,
    // and both must stay alike, or the marked card would not be the one that turns.
    GameObject* Peek() const
    {
        for (const auto& stack : stacks)
            for (const auto& card : stack)
                if (card.Get())
                    return card.Get();
        return nullptr;
    }

    GameObject* TakeNext()
    {
        for (auto& stack : stacks)
            for (auto& card : stack)
                if (GameObject* next = card.Get()) {
                    // Only the reference is dropped; the card object lives on and becomes the
                    // active card when it lands.
                    card.Reset();
                    return next;
                }
        return nullptr;
    }

    void MarkNext()
    {
        if (GameObject* next = Peek())
            next->GetComponent<Engine::Animator>()->Play("BaseLayer.ShirtActive");
    }

    void UpdateTexts()
    {
        // Counts the live references on each call, so no separate counter has to be kept in step.
        // The result is "2 cards left", "1 card left", then "0 cards left" together with "Deal
        // again".
        int left = 0;
        for (const auto& stack : stacks)
            for (const auto& card : stack)
                left += card.Get() ? 1 : 0;
        if (auto* text = label.Get())
            text->SetText(left > 0 ? "Turn a card" : "Deal again");
        if (auto* text = counter.Get())
            text->SetText(Engine::Str(left, left == 1 ? " card left" : " cards left"));
    }
};

Engine::Text& MakeLabel(
    GameObject& parent, std::string name, const std::string& content, float size, Vector2 box, Color color)
{
    auto& text = Engine::Widgets::CreateText(parent, std::move(name), content, size, box);
    text.SetFont(BoldFont);
    text.SetColor(color);
    return text;
}

// Builds the canvas and gives the flow its button, label and counter. The level, attempts and
// coins in the top bar are fixed values that the flow does not update.
void BuildInterface(Engine::World& world, DemoTableFlow& flow)
{
    GameObject& canvasObject = Engine::Widgets::CreateCanvas(world, "Canvas", 0, 0);
    GameObject& safe = Engine::Widgets::CreateElement(canvasObject, "SafeArea");
    safe.AddComponent<Engine::SafeArea>().Apply();

    // Heads-up bar: level, attempts, coins.
    auto& bar = Engine::Widgets::CreateImage(safe, "TopBar", "ui/panel_dark", { 1040, 150 });
    bar.GetRectTransform()->Place({ 0.5f, 1 }, { 0, -16 }, { 1040, 150 });

    auto& level
        = MakeLabel(bar.GetGameObject(), "LevelText", "Level 12", 46, { 400, 64 }, Color::FromRgba8(0xf5, 0xf0, 0xe1));
    level.GetRectTransform()->SetAnchoredPosition({ 0, 24 });
    for (int i = 0; i < 3; ++i) {
        auto& heart = Engine::Widgets::CreateImage(
            bar.GetGameObject(), Engine::Str("Attempt", i), "ui/icon_attempt", { 48, 48 });
        heart.SetPreserveAspect(true);
        // The three icons stand 56 apart around the middle: x is -56, 0 and 56.
        heart.GetRectTransform()->SetAnchoredPosition({ -56.0f + 56.0f * static_cast<float>(i), -34 });
    }
    auto& coins = Engine::Widgets::CreateImage(bar.GetGameObject(), "Coins", "ui/panel_inset", { 260, 84 });
    coins.GetRectTransform()->Place({ 1, 0.5f }, { -28, 0 }, { 260, 84 });
    auto& coin = Engine::Widgets::CreateImage(coins.GetGameObject(), "CoinIcon", "ui/icon_coin", { 64, 64 });
    coin.GetRectTransform()->Place({ 0, 0.5f }, { 12, 0 }, { 64, 64 });
    auto& amount
        = MakeLabel(coins.GetGameObject(), "CoinText", "1 250", 40, { 170, 64 }, Color::FromRgba8(0xff, 0xd8, 0x6b));
    amount.GetRectTransform()->SetAnchoredPosition({ 36, 0 });
    auto& back
        = Engine::Widgets::CreateImage(bar.GetGameObject(), "HomeButton", "ui/button_round_orange_normal", { 96, 96 });
    back.GetRectTransform()->Place({ 0, 0.5f }, { 28, 0 }, { 96, 96 });
    auto& home = Engine::Widgets::CreateImage(back.GetGameObject(), "HomeIcon", "ui/icon_home", { 56, 56 });
    // The icon lets pointer hits pass to the image beneath it.
    home.SetRaycastTarget(false);

    // Control panel with the turn button.
    auto& panel = Engine::Widgets::CreateImage(safe, "ControlPanel", "ui/panel_dark", { 1040, 430 });
    panel.GetRectTransform()->Place({ 0.5f, 0 }, { 0, 24 }, { 1040, 430 });

    // Starts empty; UpdateTexts writes the card count into it when Begin runs.
    auto& hint = MakeLabel(panel.GetGameObject(), "CardsLeft", "", 38, { 900, 60 }, Color::FromRgba8(0xc9, 0xd6, 0xdf));
    hint.GetRectTransform()->Place({ 0.5f, 1 }, { 0, -40 }, { 900, 60 });
    auto& buttonImage = Engine::Widgets::CreateImage(
        panel.GetGameObject(), DemoTable::TurnButtonName, "ui/button_green_normal", { 640, 170 });
    buttonImage.GetRectTransform()->SetAnchoredPosition({ 0, -30 });
    auto& button = buttonImage.GetGameObject().AddComponent<Engine::Button>();
    button.SetTransition(Engine::Button::Transition::SpriteSwap);
    button.SetSprites("ui/button_green_normal", "ui/button_green_pressed", "ui/button_green_disabled");
    button.SetPressedChildOffset(7);
    auto& label = MakeLabel(buttonImage.GetGameObject(), "Label", "Turn a card", 58, { 600, 120 }, Color::White());
    label.GetRectTransform()->SetAnchoredPosition({ 0, 6 });
    // The handler refers to the flow directly, so it is registered with the flow's lifetime token.
    button.OnClick.Add(flow.GetLifetime().Token(), [&flow] { flow.Turn(); });

    flow.button = Engine::RefTo(button);
    flow.label = Engine::RefTo(label);
    flow.counter = Engine::RefTo(hint);
}

std::unique_ptr<Level::GameLevel::Field::GameLevelFieldRandomGeneratedLevel> MakeField(Engine::World& world)
{
    // Positions depend on the world's screen and camera at the moment of the call. Each call
    // computes a separate field, owned by the caller.
    auto field = std::make_unique<Level::GameLevel::Field::GameLevelFieldRandomGeneratedLevel>(0);
    field->GeneratePositionCards(world.GetScreen(), world.GetMainCamera());
    return field;
}

}

void DemoTable::Register(Engine::World& world)
{
    world.GetScenes().Register(SceneName, [](Engine::World& into) { Build(into); });
}

Engine::Vector3 DemoTable::ActiveCardPlace(Engine::World& world)
{
    // The temporary field lives until the return value has been made, so the place is handed out
    // by value.
    return MakeField(world)->PlaceActiveCard();
}

void DemoTable::Build(Engine::World& world)
{
    GameObject& table = world.CreateObject("Table");
    auto& background = table.AddComponent<Engine::CameraBackground>();
    background.SetColor(Color::FromRgba8(0x2e, 0x7d, 0x4f));
    // The three covers are centered on the camera and sized from its view, so the table fills the
    // picture wherever the camera stands.
    Vector2 view = world.GetMainCamera().GetWorldSize();
    Vector2 eye = world.GetMainCamera().GetPosition();
    auto addCover
        = [&](const char* name, const char* sprite, Engine::SpriteDrawMode mode, int order) -> SpriteRenderer& {
        GameObject& object = table.CreateChild(name);
        object.GetTransform().SetLocalPosition({ eye.x, eye.y, 0 });
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSpriteName(sprite);
        renderer.SetSortingLayerName("Table");
        renderer.SetSortingOrder(order);
        renderer.SetDrawMode(mode);
        // A little beyond the view, so a resized window does not show an edge at once.
        renderer.SetSize({ view.x + 1, view.y + 1 });
        return renderer;
    };
    // Within the "Table" layer the orders 0, 1 and 2 put the spotlight over the felt and the
    // vignette over both.
    addCover("Felt", TableSprite(), Engine::SpriteDrawMode::Tiled, 0);
    addCover("Spotlight", "tables/spotlight", Engine::SpriteDrawMode::Sliced, 1);
    addCover("Vignette", "tables/vignette", Engine::SpriteDrawMode::Sliced, 2);

    auto field = MakeField(world);
    std::vector<FacePiece> layout = ReadFaceLayout();
    // The field's own factor is applied on top of CardScale, so the cards shrink or grow with the
    // layout.
    float scale = CardScale * field->ScaleFactor();
    auto& flow = table.AddComponent<DemoTableFlow>();

    // Orders as a deal leaves them: the first stack's first card on top of everything.
    int cards = Level::GameLevel::Field::StackPoints::CountPoints(field->StacksCardsPoints());
    // With three cards the orders run 3, 2, 1, giving bases 12, 8 and 4. The active card uses
    // order 0, and the first turned card gets order 4, base 16. The count has to cover every place
    // dealt below, so that dealt cards stay above the active one.
    int order = cards;
    const auto& places = field->PlaceCards();
    flow.stacks.resize(places.size());
    for (std::size_t s = 0; s < places.size(); ++s)
        for (std::size_t c = 0; c < places[s].size(); ++c) {
            GameObject& card
                = MakeCard(world, table, Engine::Str("Card", s, c), RandomCard(), places[s][c], scale, order--, layout);
            // References are added in dealing order, which makes the topmost card the first that
            // Peek and TakeNext find.
            flow.stacks[s].push_back(Engine::RefTo(card));
        }
    GameObject& active
        = MakeCard(world, table, ActiveCardName, RandomCard(), field->PlaceActiveCard(), scale, 0, layout);
    // MakeCard leaves every card face down, so the active card is switched to its open pose here.
    active.GetComponent<Engine::Animator>()->Play("BaseLayer.FaceStatic");
    flow.active = Engine::RefTo(active);
    flow.nextOrder = cards + 1;

    BuildInterface(world, flow);
    // Comes last, when the stacks, the active card and the interface references are all set.
    flow.Begin();
}

}
