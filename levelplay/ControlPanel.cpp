/*
 * Builds the level's display once and then refills it for each level. Build creates the widgets
 * and keeps pointers to them, InitDownPanel lays out the prediction widgets, and InitUpPanel sets
 * the attempt marks, the buttons and the title. Taps run through small handlers that play the
 * click sound and pass the event to the stored callback. TryChangeAttempts measures against the
 * total stored by InitUpPanel, so InitUpPanel has to come first.
 */
#include "levelplay/ControlPanel.h"

#include "core/markers/Indicator.h"
#include "core/registry/Game.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "levelplay/BaseElementChoice.h"
#include "levelplay/CoinReward.h"
#include "levels/ILevel.h"
#include "levels/LevelSettings.h"
#include "services/AudioManager.h"
#include "services/LocaleLoader.h"

#include <algorithm>

namespace MyGame::LevelPlay {

namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr const char* BoldFont = "DejaVuSans-Bold";
constexpr const char* ClickSound = "audio_main_click";
constexpr Vector2 TopBarSize { 1040, 150 };
constexpr Vector2 PanelSize { 1040, 470 };
constexpr float MarkSize = 52;
const Engine::Color CoinColor = Engine::Color::FromRgba8(0xff, 0xd8, 0x6b);

void PlayClick()
{
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound(ClickSound, false);
}

// A round button with an icon, on a backing of its own (the level settings hide both), `x`
// from the bar's left edge when positive, from its right edge when negative.
Engine::Button& MakeRoundButton(GameObject& bar, const char* backName, const char* name, const char* icon, float x,
    GameObject*& back, GameObject*& button)
{
    Engine::Image& backing = Engine::Widgets::CreateImage(bar, backName, "ui/panel_inset", { 128, 128 });
    // The sign of `x` picks the anchor: 84 puts the backing 84 units right of the bar's left edge,
    // -84 puts it 84 units left of the right edge. Zero would count as the right edge.
    backing.GetRectTransform()->Place({ x > 0 ? 0.0f : 1.0f, 0.5f }, { x, 0 }, { 128, 128 });
    backing.SetRaycastTarget(false);
    Engine::Image& image = Engine::Widgets::CreateImage(bar, name, "ui/button_round_orange_normal", { 112, 112 });
    image.GetRectTransform()->Place({ x > 0 ? 0.0f : 1.0f, 0.5f }, { x, 0 }, { 112, 112 });
    auto& component = image.GetGameObject().AddComponent<Engine::Button>();
    component.SetTransition(Engine::Button::Transition::SpriteSwap);
    component.SetSprites(
        "ui/button_round_orange_normal", "ui/button_round_orange_pressed", "ui/button_round_orange_disabled");
    component.SetPressedChildOffset(5);
    // The icon is a child of the button image, so it is hidden with it, and it is no raycast
    // target, which leaves the tap to the button.
    Engine::Image& glyph = Engine::Widgets::CreateImage(image.GetGameObject(), "Icon", icon, { 64, 64 });
    glyph.SetRaycastTarget(false);
    // The backing is a sibling of the button and not its parent, so hiding one does not hide the
    // other. Both are handed back for InitUpPanel to switch together.
    back = &backing.GetGameObject();
    button = &image.GetGameObject();
    return component;
}

// "+N" with a coin over a prediction widget.
Engine::Text& MakeCoinLabel(GameObject& widget)
{
    // The holder is a child of the widget, so the label moves and hides with it and needs no
    // handling of its own when Place is called.
    GameObject& holder = Engine::Widgets::CreateElement(widget, "Coins", { 180, 50 });
    holder.GetComponent<Engine::RectTransform>()->Place({ 0.5f, 1 }, { 0, 34 }, { 180, 50 });
    Engine::Image& coin = Engine::Widgets::CreateImage(holder, "Coin", "ui/icon_coin", { 44, 44 });
    coin.GetRectTransform()->SetAnchoredPosition({ -40, 0 });
    coin.SetRaycastTarget(false);
    Engine::Text& text = Engine::Widgets::CreateText(holder, "Text", "", 36, { 110, 50 });
    text.SetFont(BoldFont);
    text.SetColor(CoinColor);
    text.SetRaycastTarget(false);
    text.GetRectTransform()->SetAnchoredPosition({ 24, 0 });
    return text;
}

// A null widget is ignored. A hidden widget keeps its old position, so `at` has no effect unless
// `shown` is true.
void Place(GameObject* widget, bool shown, Vector2 at)
{
    if (!widget)
        return;
    widget->SetActive(shown);
    if (shown)
        if (auto* rect = widget->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(at);
}

}

ControlPanel& ControlPanel::Build(Engine::World& world)
{
    GameObject& canvas = Engine::Widgets::CreateCanvas(world, "LevelCanvas", 0, 0);
    GameObject& safe = Engine::Widgets::CreateElement(canvas, "SafeArea");
    safe.AddComponent<Engine::SafeArea>().Apply();
    // The component is added before the widgets because the code below writes their pointers
    // straight into its members.
    auto& panel = safe.AddComponent<ControlPanel>();

    Engine::Image& bar = Engine::Widgets::CreateImage(safe, "TopBar", "ui/panel_dark", TopBarSize);
    bar.GetRectTransform()->Place({ 0.5f, 1 }, { 0, -16 }, TopBarSize);
    // The handler holds the panel by reference, so it is registered with the panel's lifetime
    // token. The same goes for the repeat button below.
    MakeRoundButton(
        bar.GetGameObject(), "ExitBack", ExitButtonName, "ui/icon_back", 84, panel._backLeft, panel._buttonLeft)
        .OnClick.Add(panel.GetLifetime().Token(), [&panel] { panel.ClickBackButton(); });
    MakeRoundButton(bar.GetGameObject(), "RepeatBack", RepeatButtonName, "ui/icon_repeat", -84, panel._backRight,
        panel._buttonRight)
        .OnClick.Add(panel.GetLifetime().Token(), [&panel] { panel.ClickRepeatButton(); });

    Engine::Text& title = Engine::Widgets::CreateText(bar.GetGameObject(), "LevelName", "", 46, { 560, 64 });
    title.SetFont(BoldFont);
    title.SetBestFit(true, 26, 46);
    title.SetColor(Engine::Color::FromRgba8(0xf5, 0xf0, 0xe1));
    title.SetRaycastTarget(false);
    title.GetRectTransform()->SetAnchoredPosition({ 0, 28 });
    panel._levelName = &title.GetGameObject().AddComponent<Services::LocaleLoader>(
        "str_level_panel_top_play", std::vector<std::string> { "1" });

    GameObject& marks = Engine::Widgets::CreateElement(bar.GetGameObject(), "Attempts", { MarkSize * 5, MarkSize });
    marks.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -36 });
    marks.AddComponent<Core::Indicator>("Attempts");
    // The slots are made once for the largest number of marks; InitUpPanel later shows as many as
    // the level needs.
    for (int i = 0; i < MaxAttemptMarks; ++i) {
        Engine::Image& slot
            = Engine::Widgets::CreateImage(marks, Engine::Str("Attempt", i), "ui/icon_attempt", { MarkSize, MarkSize });
        slot.SetPreserveAspect(true);
        slot.SetRaycastTarget(false);
        // The spent mark covers the heart: a different shape, not only a different colour.
        Engine::Image& spent = Engine::Widgets::CreateImage(
            slot.GetGameObject(), "Spent", "ui/icon_attempt_spent", { MarkSize, MarkSize });
        spent.SetPreserveAspect(true);
        spent.SetRaycastTarget(false);
        spent.GetGameObject().SetActive(false);
        // Both lists grow in the same step, so index i means the same mark in each. InitUpPanel
        // and TryChangeAttempts depend on that.
        panel._attemptSlots.push_back(&slot.GetGameObject());
        panel._attemptsImages.push_back(&spent.GetGameObject());
    }

    Engine::Image& down = Engine::Widgets::CreateImage(safe, "ControlPanel", "ui/panel_dark", PanelSize);
    down.GetRectTransform()->Place({ 0.5f, 0 }, { 0, 20 }, PanelSize);
    GameObject& choices = Engine::Widgets::CreateElement(down.GetGameObject(), "Choices", { 1000, 200 });
    choices.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -125 });
    panel._bigOrLess = &BigOrLess::Build(choices);
    panel._redOrBlack = &RedOrBlack::Build(choices);
    panel._choiceSuit = &ChoiceSuit::Build(choices);
    // The coin labels are children of the prediction widgets, so the three widgets have to be
    // built first.
    panel._bigOrLessCoin = &MakeCoinLabel(panel._bigOrLess->GetGameObject());
    panel._redOrBlackCoin = &MakeCoinLabel(panel._redOrBlack->GetGameObject());
    panel._choiceSuitCoin = &MakeCoinLabel(panel._choiceSuit->GetGameObject());
    // The pop-up is created long after Build, so its parent is held weakly and checked again in
    // TryAnimationCoinReward.
    panel._coinRewardParent = Engine::RefTo(down.GetGameObject());
    // Where the scene puts the widgets before the level type places them.
    panel.InitDownPanel(Level::LevelType::All, nullptr);
    return panel;
}

// May be called again: the new callback replaces the old one and the layout is set afresh. Build
// calls it with a null callback, so until the level flow calls it a tap on a prediction only plays
// the click sound.
void ControlPanel::InitDownPanel(Level::LevelType levelType, std::function<void(ChoiceType)> onChoice)
{
    _onChoice = std::move(onChoice);
    // The widgets get Click and not the callback itself, so the sound and the null check stay in
    // one place.
    auto click = [this](ChoiceType choice) { Click(choice); };
    _bigOrLess->SetOnChoice(click);
    _redOrBlack->SetOnChoice(click);
    _choiceSuit->SetOnChoice(click);
    const Level::LevelSettings& settings = Level::LevelSettings::Instance();
    _bigOrLessCoin->SetText(Engine::Str("+", settings.bigOrLessCoins));
    _redOrBlackCoin->SetText(Engine::Str("+", settings.redOrBlackCoins));
    _choiceSuitCoin->SetText(Engine::Str("+", settings.suitCoins));

    GameObject* big = &_bigOrLess->GetGameObject();
    GameObject* colour = &_redOrBlack->GetGameObject();
    GameObject* suit = &_choiceSuit->GetGameObject();
    using Level::LevelType;
    // Each case places all three widgets, including the hidden ones, so nothing of an earlier
    // level type stays on screen. A new level type needs a case that does the same.
    switch (levelType) {
    case LevelType::All:
        Place(big, true, { -255, 100 });
        Place(colour, true, { -55, 100 });
        Place(suit, true, { 200, 100 });
        break;
    case LevelType::BigOrLessAndBlackOrRed:
        Place(big, true, { -100, 100 });
        Place(colour, true, { 100, 100 });
        Place(suit, false, {});
        break;
    case LevelType::BlackOrRed:
        Place(big, false, {});
        Place(colour, true, { 0, 100 });
        Place(suit, false, {});
        break;
    case LevelType::BigOrLess:
        Place(big, true, { 0, 100 });
        Place(colour, false, {});
        Place(suit, false, {});
        break;
    case LevelType::Suits:
        Place(big, false, {});
        Place(colour, false, {});
        Place(suit, true, { 0, 100 });
        break;
    }
}

void ControlPanel::Click(ChoiceType choiceType)
{
    PlayClick();
    if (_onChoice)
        _onChoice(choiceType);
}

void ControlPanel::InitUpPanel(
    int attempts, int levelIndex, bool isGenerateLevel, std::function<void()> onBack, std::function<void()> onRepeat)
{
    (void)isGenerateLevel;
    _attempts = attempts;
    // Centring has to count the marks on screen, not the attempts: 7 attempts still give a row of
    // 5.
    int shown = std::min(attempts, MaxAttemptMarks);
    // Every slot is reset, also the unused ones, so no spent mark of the previous level survives.
    for (std::size_t i = 0; i < _attemptSlots.size(); ++i) {
        int index = static_cast<int>(i);
        _attemptSlots[i]->SetActive(index < attempts);
        _attemptsImages[i]->SetActive(false);
        // The marks in a row centred under the title.
        float x = (static_cast<float>(index) - static_cast<float>(shown - 1) / 2) * (MarkSize + 10);
        // With a mark size of 52 the marks stand 62 units apart. Three attempts give x = -62, 0
        // and 62; five run from -124 to 124.
        _attemptSlots[i]->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ x, 0 });
    }
    if (attempts > MaxAttemptMarks)
        Engine::Log::Warning(Engine::Str("ControlPanel: ", attempts, " attempts, but the panel shows only ",
            MaxAttemptMarks, " marks; the rest are not shown"));
    Economy::IPlayer* player = Core::Game::Player();
    Level::ILevel* level = Core::Game::Level();
    // The permissions go by the player's own level and fall back to `levelIndex` when there is no
    // player. The title below always uses `levelIndex`. Both are zero-based and are raised by one
    // here.
    int number = (player ? player->Level() : levelIndex) + 1;
    const Level::LevelSettings& settings = Level::LevelSettings::Instance();
    bool exit = settings.IsLevelExitAllowed(number);
    // Without a current level the lose count is taken as 0.
    bool repeat = settings.IsLevelRepeatAllowed(number, level ? level->CountLoseLevel() : 0);
    // Each button is switched together with its backing, or an empty backing would stay on the
    // bar.
    _backLeft->SetActive(exit);
    _buttonLeft->SetActive(exit);
    _backRight->SetActive(repeat);
    _buttonRight->SetActive(repeat);
    if (_levelName)
        _levelName->Fill("str_level_panel_top_play", std::vector<std::string> { std::to_string(levelIndex + 1) });
    // Either callback may be empty; its button then plays the sound and does nothing more.
    _onBack = std::move(onBack);
    _onRepeat = std::move(onRepeat);
}

void ControlPanel::ClickBackButton()
{
    PlayClick();
    if (_onBack)
        _onBack();
}

void ControlPanel::ClickRepeatButton()
{
    PlayClick();
    if (_onRepeat)
        _onRepeat();
}

// Turns the attempts left into the index of the mark just spent. With 3 attempts in total, 2 left
// gives index 0 and 0 left gives index 2. One call sets one mark, so the flow must report each
// lost attempt in turn.
void ControlPanel::TryChangeAttempts(int attempts)
{
    int index = _attempts - attempts - 1;
    // The three tests catch different cases: nothing spent yet (3 left of 3 gives -1), fewer than
    // zero left (-1 of 3 gives 3), and an attempt beyond the marks the panel has (1 left of 7
    // gives 6 - 1 = 5).
    if (index < 0 || index >= _attempts || index >= static_cast<int>(_attemptsImages.size())) {
        Engine::Log::Warning(Engine::Str("ControlPanel: no attempt mark ", index, " for ", attempts,
            " attempts left of ", _attempts, "; the marks stay as they are"));
        return;
    }
    _attemptsImages[static_cast<std::size_t>(index)]->SetActive(true);
}

int ControlPanel::SpentMarks() const
{
    int spent = 0;
    // This reads the mark's own active flag, so the count does not depend on whether a parent
    // object is hidden.
    for (const GameObject* mark : _attemptsImages)
        spent += mark->IsActiveSelf() ? 1 : 0;
    return spent;
}

// `onComplete` is called on both paths, so the level flow can wait for it whether or not the
// pop-up could be shown.
void ControlPanel::TryAnimationCoinReward(int countCoins, std::function<void()> onComplete)
{
    GameObject* parent = _coinRewardParent.Get();
    if (!parent) {
        if (onComplete)
            onComplete();
        return;
    }
    CoinReward& reward = CoinReward::Build(*parent);
    reward.GetTransform().SetLocalPosition({ 0, 0, 0 });
    // The pop-up may finish inside this call and destroy itself, so `reward` must not be used
    // after it.
    reward.TryAnimation(countCoins, std::move(onComplete));
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound("audio_card_correct_coin", false);
}

}
