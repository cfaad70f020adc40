/*
 * Draws a full-screen advertisement on behalf of the platform's ad network, which this component
 * joins as presenter when it starts. Showing builds a canvas, stops the game's time and takes over
 * the back action; hiding undoes all three. In between, each update redraws the progress from the
 * network's screen data, which this class only reads. The close button and the back action merely
 * ask the network to close, and the canvas goes away in HideAd.
 */
#include "economy/HouseAdvertisement.h"

#include "core/scenes/BackButton.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/StringKeys.h"
#include "services/StringsManager.h"

#include <cmath>

namespace MyGame::Economy {

namespace {

using Services::StringsManager;
namespace StringKeys = Services::StringKeys;

constexpr Engine::Color Light = Engine::Color::FromRgba8(0xf5, 0xf0, 0xe1);
constexpr Engine::Color Gold = Engine::Color::FromRgba8(0xff, 0xd2, 0x5a);
constexpr float ProgressWidth = 880;

Engine::Text& Line(Engine::GameObject& parent, const char* name, const std::string& text, float size,
    Engine::Vector2 box, Engine::Vector2 position, Engine::Color color)
{
    Engine::Text& line = Engine::Widgets::CreateText(parent, name, text, size, box);
    line.SetColor(color);
    // The text may shrink to half its size to fit the box: a header of 76 goes down to 38 at the
    // least.
    line.SetBestFit(true, size * 0.5f, size);
    line.SetRaycastTarget(false);
    line.GetRectTransform()->SetAnchoredPosition(position);
    return line;
}

Engine::Image& Picture(Engine::GameObject& parent, const char* name, const std::string& sprite, Engine::Vector2 size,
    Engine::Vector2 position)
{
    Engine::Image& image = Engine::Widgets::CreateImage(parent, name, sprite, size);
    image.SetRaycastTarget(false);
    image.GetRectTransform()->SetAnchoredPosition(position);
    return image;
}

// Whole seconds left, rounded up, so the countdown shows 1 until the very end.
std::string SecondsText(double remaining)
{
    // The small subtraction absorbs rounding noise: a hair above 5, such as 5.0000000001, shows 5
    // and not 6, while 0.2 still shows 1.
    return std::to_string(static_cast<long long>(std::ceil(remaining - 1e-9)));
}

}

void HouseAdvertisement::Start()
{
    GetWorld().GetPlatform().adNetwork.SetPresenter(this);
}

void HouseAdvertisement::Destroyed()
{
    // The network ends a show under way (no reward) and stops drawing through us.
    GetWorld().GetPlatform().adNetwork.SetPresenter(nullptr);
    // Harmless if the advertisement is already hidden, since HideAd then returns at once.
    HideAd();
}

// Only the address of the screen is kept, so the caller must keep it alive until HideAd.
void HouseAdvertisement::ShowAd(const Engine::AdScreen& screen, std::function<void()> close)
{
    // A show still open has to end first. Otherwise the time scale saved below would be the 0 set
    // by that show, and the game would stay frozen after the last one closes.
    HideAd();
    _screen = &screen;
    _close = std::move(close);

    Engine::World& world = GetWorld();
    Engine::GameObject& root = Engine::Widgets::CreateCanvas(world, CanvasName, SortingOrder);
    root.SetSurvivesSceneLoads();
    // Held weakly, as the world owns the canvas and can destroy it before HideAd runs.
    _canvas = Engine::WeakRef<Engine::GameObject>(&root, root.GetLifetime().Token());
    Build(root);

    Engine::Time& time = world.GetTime();
    _timeScale = time.GetTimeScale();
    time.SetTimeScale(0);
    // Without a back button instance the advertisement still works through its own button; the
    // flag records whether there is an action to remove later.
    if (Core::BackButton* back = Core::BackButton::Instance()) {
        _escape = back->EscapeActions.Push(GetLifetime().Token(), [this] { Close(); });
        _hasEscape = true;
    }
    // Fills in the countdown and sets the close button's state now, without waiting for the next
    // update.
    Refresh();
}

void HouseAdvertisement::HideAd()
{
    // The screen pointer doubles as the "showing" flag. Without this check a second call would
    // write an old time scale over the current one.
    if (!_screen)
        return;
    _screen = nullptr;
    _close = nullptr;
    if (Engine::GameObject* canvas = _canvas.Get())
        GetWorld().Destroy(*canvas);
    _canvas.Reset();
    // These three point into the canvas just given up for destruction and must not outlive it.
    _countdown = nullptr;
    _progress = nullptr;
    _closeButton = nullptr;
    // The next show has a new, empty label; a remembered text equal to its first one would keep
    // that label blank.
    _shownText.clear();
    if (_hasEscape) {
        if (Core::BackButton* back = Core::BackButton::Instance())
            back->EscapeActions.Remove(_escape);
        _hasEscape = false;
    }
    GetWorld().GetTime().SetTimeScale(_timeScale);
}

void HouseAdvertisement::Close()
{
    // The network decides: an interstitial refuses before its close button shows.
    if (_close) {
        // The copy keeps the callable alive during the call: if closing leads to HideAd, that
        // clears _close while the function is still running.
        auto close = _close;
        close();
    }
}

void HouseAdvertisement::Build(Engine::GameObject& root)
{
    // The table catches every pointer, so nothing below the advertisement can be touched.
    Engine::Image& table = Engine::Widgets::CreateImage(root, "Background", "tables/table_dark", { 100, 100 });
    table.SetType(Engine::Image::Type::Tiled);
    table.GetRectTransform()->Stretch();
    Engine::Image& vignette = Engine::Widgets::CreateImage(root, "Vignette", "tables/vignette", { 100, 100 });
    vignette.GetRectTransform()->Stretch();
    vignette.SetRaycastTarget(false);

    Engine::Text& label
        = Line(root, "Label", StringsManager::Get(StringKeys::HouseAdLabel), 36, { 600, 60 }, {}, Light);
    label.SetAlignment(Engine::TextAnchor::MiddleLeft);
    // Replaces the position set by Line, moving the label from the default spot to the top left
    // corner.
    label.GetRectTransform()->Place({ 0, 1 }, { 48, -60 }, { 600, 60 });

    Picture(root, "Rays", "ui/rays", { 1100, 1100 }, { 0, 470 }).SetAlpha(0.35f);
    Picture(root, "Logo", "logo/logo", { 900, 360 }, { 0, 470 });
    Line(root, "Header", StringsManager::Get(StringKeys::HouseAdHeader), 76, { 960, 120 }, { 0, 150 }, Gold)
        .SetFont("DejaVuSans-Bold");
    Engine::Text& description = Line(
        root, "Description", StringsManager::Get(StringKeys::HouseAdDescription), 46, { 920, 220 }, { 0, -30 }, Light);
    description.SetLineSpacing(1.12f);

    // A fan of card backs from the shop.
    const char* backs[] = { "backs/back_03", "backs/back_01", "backs/back_06" };
    const float offsets[] = { -230, 0, 230 };
    const float turns[] = { 12, 0, -12 };
    for (int i = 0; i < 3; ++i) {
        // The outer cards sit lower to form the fan: an offset of 230 either way gives -400 - 34.5
        // = -434.5, the middle card stays at -400.
        Engine::Image& card
            = Picture(root, "Card", backs[i], { 250, 350 }, { offsets[i], -400 - std::abs(offsets[i]) * 0.15f });
        card.GetGameObject().GetTransform().SetLocalRotation(turns[i]);
    }

    Engine::Image& track = Picture(root, "ProgressTrack", "ui/progress_track", { ProgressWidth, 48 }, { 0, -740 });
    // The fill is a child of the track, placed at its left edge, and starts at 48, the width
    // Refresh gives for no progress.
    _progress = &Picture(track.GetGameObject(), "ProgressFill", "ui/progress_fill", { 48, 48 }, {});
    _progress->GetRectTransform()->Place({ 0, 0.5f }, {}, { 48, 48 });
    // Created empty; Refresh supplies the text.
    _countdown = &Line(root, "Countdown", "", 44, { 960, 80 }, { 0, -820 }, Light);

    constexpr float Size = 128;
    Engine::Image& face
        = Engine::Widgets::CreateImage(root, "CloseButton", "ui/button_round_white_normal", { Size, Size });
    face.GetRectTransform()->Place({ 1, 1 }, { -40, -40 }, { Size, Size });
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    button.SetTransition(Engine::Button::Transition::SpriteSwap);
    button.SetSprites(
        "ui/button_round_white_normal", "ui/button_round_white_pressed", "ui/button_round_white_disabled");
    Engine::Image& icon = Picture(face.GetGameObject(), "Icon", "ui/icon_close", { 64, 64 }, { 0, 4 });
    icon.SetColor(Engine::Color::FromRgba8(0x4a, 0x3a, 0x30));
    button.OnClick.Add(GetLifetime().Token(), [this] { Close(); });
    // Kept so that Refresh can show or hide the whole button, icon included.
    _closeButton = &face.GetGameObject();
}

// The frame time goes unused, as progress comes from the screen's own elapsed time and not from
// the game time stopped by ShowAd.
void HouseAdvertisement::Update(float)
{
    Refresh();
}

void HouseAdvertisement::Refresh()
{
    if (!_screen || !_countdown)
        return;
    const Engine::AdScreen& screen = *_screen;
    // A duration of zero counts as finished, which avoids the division, and the cap stops an
    // overrun from stretching the bar past its track. Half way through, the width is 48 + 0.5 *
    // 832 = 464.
    double fraction = screen.duration > 0 ? std::min(1.0, screen.elapsed / screen.duration) : 1.0;
    float width = 48 + static_cast<float>(fraction) * (ProgressWidth - 48);
    _progress->GetRectTransform()->SetSizeDelta({ width, 48 });
    _progress->GetRectTransform()->SetAnchoredPosition({ 0, 0 });

    std::string text;
    // A rewarded video switches its text on the reward flag, not on the time left; other formats
    // go by the remaining time alone.
    if (screen.format == Engine::AdFormat::RewardedVideo)
        text = screen.rewarded
            ? StringsManager::Get(StringKeys::HouseAdRewardEarned)
            : StringsManager::Get(StringKeys::HouseAdRewardIn, { { SecondsText(screen.Remaining()) } });
    else
        text = screen.Remaining() > 0
            ? StringsManager::Get(StringKeys::HouseAdEndsIn, { { SecondsText(screen.Remaining()) } })
            : StringsManager::Get(StringKeys::HouseAdEnded);
    // The seconds change far less often than frames pass, so the label is touched only when its
    // text differs.
    if (text != _shownText) {
        _countdown->SetText(text);
        _shownText = std::move(text);
    }
    // The screen decides on every refresh whether the button shows.
    _closeButton->SetActive(screen.CanClose());
}

}
