/*
 * Builds the win window and drives it as a chain of steps. Initialize stores the caller's data and
 * subscribes, Show sets the starting texts and hides the rest, and Shown starts the count: the
 * "+N" clip plays, its end starts the digit counter, and the counter's end calls OnFirstCountDone.
 * That offers the video and leads, at once or after a delay, to ButtonsReady. A video tap goes
 * through Play to OnPlayEnd, which runs the same count again with new numbers. _dataForAnimation
 * carries the pending count between these steps.
 */
#include "levelplay/WinWindow.h"

#include "core/markers/AnimStopAction.h"
#include "core/registry/Game.h"
#include "core/utilities/ZembraUtilities.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "levelplay/CounterDigits.h"
#include "levels/LevelSettings.h"
#include "services/LocaleLoader.h"
#include "windows/CancelWindowButton.h"
#include "windows/SubmitWindowButton.h"
#include "windows/WindowParts.h"

namespace MyGame::LevelPlay {

namespace Windows = Zembra::Main::Windows;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 PanelSize { 900, 1120 };
constexpr float WideButton = 620;
constexpr float SmallButtonWidth = 330;
const Engine::Color CoinColor = Engine::Color::FromRgba8(0xff, 0xc1, 0x2e);

// Both overloads ignore a null pointer, so the show and hide steps below need no checks of their
// own.
void SetShown(Engine::Button* button, bool shown)
{
    if (button)
        button->GetGameObject().SetActive(shown);
}

void SetShown(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

}

void BuildWinWindow(GameObject& root)
{
    Windows::WindowParts::MakeRoot(root);
    Engine::Image& panel = Windows::WindowParts::MakePanel(root, PanelSize);
    GameObject& body = panel.GetGameObject();
    Windows::WindowParts::MakeTitle(body, "str_win_window_header", 640);

    GameObject& confetti = Engine::Widgets::CreateElement(body, "Confetti", PanelSize);
    const Vector2 pieces[] = { { -360, 420 }, { -250, 300 }, { 260, 330 }, { 370, 440 }, { -380, 60 }, { 390, 120 } };
    // Six pieces share five sprites: i % 5 + 1 gives 1 to 5, then the sixth piece (i = 5) uses
    // number 1 again.
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        Engine::Image& piece = Engine::Widgets::CreateImage(
            confetti, Engine::Str("Piece", i), Engine::Str("ui/confetti_", i % 5 + 1), { 70, 70 });
        piece.GetRectTransform()->SetAnchoredPosition(pieces[i]);
        piece.SetRaycastTarget(false);
    }

    Engine::Text& count = Engine::Widgets::CreateText(body, "CountCoins", "", 110, { 600, 140 });
    count.SetFont("DejaVuSans-Bold");
    count.SetColor(CoinColor);
    count.SetRaycastTarget(false);
    count.GetRectTransform()->SetAnchoredPosition({ 0, 290 });
    // The relay must sit on the object that _animatorCountCoins points to, because Initialize
    // looks it up there to learn that the clip has ended.
    count.GetGameObject().AddComponent<Core::AnimStopAction>();
    count.GetGameObject().AddComponent<Engine::Animator>("WinCountCoins");

    Engine::Image& balance = Engine::Widgets::CreateImage(body, "CoinsPanel", "ui/panel_inset", { 460, 120 });
    balance.GetRectTransform()->SetAnchoredPosition({ 0, 130 });
    Engine::Image& coin = Engine::Widgets::CreateImage(balance.GetGameObject(), "Coin", "ui/icon_coin", { 84, 84 });
    coin.GetRectTransform()->SetAnchoredPosition({ -160, 0 });
    Engine::Text& balanceText = Engine::Widgets::CreateText(balance.GetGameObject(), "Balance", "", 64, { 300, 100 });
    balanceText.SetFont("DejaVuSans-Bold");
    balanceText.SetColor(Engine::Color::FromRgba8(0xff, 0xf3, 0xd6));
    balanceText.GetRectTransform()->SetAnchoredPosition({ 40, 0 });
    auto& counter = balance.GetGameObject().AddComponent<CounterDigits>();
    // This is the same text that Show fills with the starting balance, so the counter goes on from
    // the number already displayed.
    counter.textComponent = &balanceText;

    Engine::Text& notice = Windows::WindowParts::MakeBody(body, "NoVideo", "str_window_no_video", { 760, 110 }, 24, 36);
    notice.GetRectTransform()->SetAnchoredPosition({ 0, 0 });

    auto advertise = Windows::WindowParts::MakeButton(
        body, "AdvertiseButton", "orange", { WideButton, 156 }, "str_win_window_double");
    advertise.button->GetGameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -170 });
    Engine::Image& badge
        = Engine::Widgets::CreateImage(advertise.button->GetGameObject(), "Badge", "ui/icon_ad", { 70, 70 });
    badge.GetRectTransform()->Place({ 0, 0.5f }, { 60, 6 }, { 70, 70 });
    badge.SetRaycastTarget(false);

    auto next
        = Windows::WindowParts::MakeButton(body, "ContinueButton", "green", { WideButton, 156 }, "str_button_continue");
    // Same place as the advertise button; when the video is offered, ButtonsReady shows the small
    // continue button in the bottom row instead.
    next.button->GetGameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -170 });
    next.button->GetGameObject().AddComponent<Windows::SubmitWindowButton>();

    auto nextText = Windows::WindowParts::MakeButton(
        body, "ContinueTextButton", "blue", { SmallButtonWidth, 130 }, "str_button_continue");
    // The two small buttons form a pair around the bottom centre: 330 / 2 + 16 = 181, so this one
    // is placed at -181 and the lobby button at +181.
    nextText.button->GetGameObject().GetComponent<Engine::RectTransform>()->Place(
        { 0.5f, 0 }, { -(SmallButtonWidth / 2 + 16), 70 }, { SmallButtonWidth, 130 });
    nextText.button->GetGameObject().AddComponent<Windows::SubmitWindowButton>();

    auto lobby
        = Windows::WindowParts::MakeButton(body, "LobbyButton", "purple", { SmallButtonWidth, 130 }, "str_button_menu");
    lobby.button->GetGameObject().GetComponent<Engine::RectTransform>()->Place(
        { 0.5f, 0 }, { SmallButtonWidth / 2 + 16, 70 }, { SmallButtonWidth, 130 });
    lobby.button->GetGameObject().AddComponent<Windows::CancelWindowButton>();

    Windows::WindowSettings settings;
    settings.animationPartWindow = &body;
    settings.canClickBlackout = false;
    auto& window = root.AddComponent<WinWindow>(settings);
    // The component finds its parts only through these pointers. Each is tested before use, so a
    // part left unset is skipped rather than dereferenced.
    window._advertiseButton = advertise.button;
    window._continueButton = next.button;
    window._continueTextButton = nextText.button;
    window._lobbyTextButton = lobby.button;
    window._textCountCoins = &count;
    window._animatorCountCoins = &count.GetGameObject();
    window._textCountCoinsPanel = &balanceText;
    window._confettiHub = &confetti;
    window._checkInternet = &notice.GetGameObject();
    window._counter = &counter;
}

void WinWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, BuildWinWindow);
}

void WinWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    const Data* info = DataOrClose<Data>(data);
    if (!info) {
        // An empty _info makes Show and Shown stop after their base call, so data from an earlier
        // Initialize is not shown.
        _info.reset();
        return;
    }
    _info = *info;
    ShowAudioName = "audio_window_win";
    // The end of the clip is what starts the digit counter; without this subscription the balance
    // would stay at its starting value.
    if (_animatorCountCoins)
        if (auto* relay = _animatorCountCoins->GetComponent<Core::AnimStopAction>())
            _countEnd = relay->OnAnimComplete.Add([this] { OnAnimCompleteTextCounter(); });
    // Old subscriptions go first, so a repeated Initialize does not make one tap call Play twice.
    _buttons = {};
    if (_advertiseButton)
        _buttons.Add(_advertiseButton->OnClick.Add([this] { Play(); }));
}

bool WinWindow::IsAdvertiseAvailable() const
{
    // Missing data or a missing callback counts as no video available.
    return _info && _info->IsAdvertiseAvailable && _info->IsAdvertiseAvailable();
}

void WinWindow::Show()
{
    BaseWindow::Show();
    if (!_info)
        return;
    // The player's balance is taken to include the level's coins already, so the starting value is
    // found by subtraction: with 150 coins and 20 for the level the panel starts at 130 and the
    // label reads "+20".
    int player = _info->GetCountCoinsPlayer ? _info->GetCountCoinsPlayer() : 0;
    int level = _info->GetCountCoinsForLevel ? _info->GetCountCoinsForLevel() : 0;
    if (_textCountCoins)
        _textCountCoins->SetText(Engine::Str("+", level));
    SetShown(_animatorCountCoins, false);
    if (_textCountCoinsPanel)
        _textCountCoinsPanel->SetText(Core::ZembraUtilities::GetGivenValue(player - level, ""));
    // These come back in stages: the confetti in Shown, the video offer after the first count, the
    // remaining buttons in ButtonsReady, and the notice only when Play finds no video.
    SetShown(_advertiseButton, false);
    SetShown(_confettiHub, false);
    SetShown(_continueButton, false);
    SetShown(_continueTextButton, false);
    SetShown(_lobbyTextButton, false);
    SetShown(_checkInternet, false);
}

void WinWindow::Shown()
{
    BaseWindow::Shown();
    if (!_info)
        return;
    SetShown(_confettiHub, true);
    int player = _info->GetCountCoinsPlayer ? _info->GetCountCoinsPlayer() : 0;
    int level = _info->GetCountCoinsForLevel ? _info->GetCountCoinsForLevel() : 0;
    // Both amounts are read again here, so the count uses the values current when the window has
    // finished appearing. In the example above it runs from 130 to 150. The data must be set
    // before PlayCount, which may reach the counter directly.
    _dataForAnimation = DataForAnimation { player - level, player, [this] { OnFirstCountDone(); } };
    PlayCount();
    ShowOverlapObject();
}

void WinWindow::PlayCount()
{
    SetShown(_animatorCountCoins, true);
    // Without an Animator no clip end would ever arrive, so the counter is started directly and
    // the chain still goes on.
    if (auto* animator = _animatorCountCoins ? _animatorCountCoins->GetComponent<Engine::Animator>() : nullptr)
        animator->Play("BaseLayer.NumberWin");
    else
        OnAnimCompleteTextCounter();
}

void WinWindow::OnAnimCompleteTextCounter()
{
    // A clip that ends with no count pending does nothing.
    if (!_dataForAnimation || !_counter)
        return;
    _counter->Execute(_dataForAnimation->currentCount, _dataForAnimation->endCount, _dataForAnimation->onComplete);
}

void WinWindow::OnFirstCountDone()
{
    _dataForAnimation.reset();
    // Availability is asked once and used for both decisions, so the offer and the delay cannot
    // disagree. Without a video the buttons come at once; with one they wait for ButtonsDelay, and
    // the handle is kept so that OnPlayEnd or Closed can cut the wait short.
    bool available = IsAdvertiseAvailable();
    SetShown(_advertiseButton, available);
    HideOverlapObject();
    if (!available) {
        ButtonsReady();
        return;
    }
    if (_continueTextButton)
        _continueTextButton->SetInteractable(false);
    if (_lobbyTextButton)
        _lobbyTextButton->SetInteractable(false);
    _buttonsStep = DoActionAfterDelay(ButtonsDelay, [this] { ButtonsReady(); });
}

void WinWindow::ButtonsReady()
{
    // Clearing the handle marks the delay as over; OnPlayEnd asks it whether ButtonsReady is still
    // to come.
    _buttonsStep = {};
    if (_continueTextButton)
        _continueTextButton->SetInteractable(true);
    if (_lobbyTextButton)
        _lobbyTextButton->SetInteractable(true);
    // Once a video has been requested the offer counts as closed, even if another one is
    // available. The wide continue button is then shown, and otherwise the small one beside the
    // lobby button.
    bool available = IsAdvertiseAvailable() && !_advertiseRequested;
    SetShown(_continueButton, !available);
    SetShown(_continueTextButton, available);
    Economy::IPlayer* player = MyGame::Core::Game::Player();
    int shown = (player ? player->Level() : 0) + 1;
    // The level is compared one higher than Level() returns: 0, or no player at all, gives 1, so
    // the lobby button appears only if levelExitAllowed is 1 or less.
    SetShown(_lobbyTextButton, shown >= Level::LevelSettings::Instance().levelExitAllowed);
    // The small continue button is hidden in this case, so the lobby button moves from x = 181 to
    // the centre.
    if (!available && _lobbyTextButton)
        _lobbyTextButton->GetGameObject().GetComponent<Engine::RectTransform>()->Place(
            { 0.5f, 0 }, { 0, 70 }, { SmallButtonWidth, 130 });
}

void WinWindow::Play()
{
    PlaySound(ClickAudioName);
    // The sound comes before this test, so a repeated tap still clicks but requests nothing.
    if (_advertiseRequested)
        return;
    // The request flag is still unset on this path, so the player can try again after the notice
    // has gone.
    if (!IsAdvertiseAvailable()) {
        ShowOverlapObject();
        SetShown(_checkInternet, true);
        _noticeStep = DoActionAfterDelay(NoVideoNoticeTime, [this] {
            HideOverlapObject();
            SetShown(_checkInternet, false);
        });
        return;
    }
    // One video per window: a second tap while it plays asks for nothing more.
    _advertiseRequested = true;
    // The button goes away before the callback is called, because the answer may come back at any
    // time, even within the call.
    SetShown(_advertiseButton, false);
    // The token guards against an answer that arrives after the window is gone. With no callback
    // the request ends as a video not watched, so the buttons still get their final layout.
    if (_info && _info->OnAdvertise)
        _info->OnAdvertise([this, alive = GetLifetime().Token()](bool watched) {
            if (alive.IsAlive())
                OnPlayEnd(watched);
        });
    else
        OnPlayEnd(false);
}

void WinWindow::OnPlayEnd(bool isPlayEnd)
{
    if (isPlayEnd) {
        // The video can end while the button delay is still running. The delay is stopped and
        // ButtonsReady called now, which makes the buttons interactable and decides on the lobby
        // button; left running, it would fire again later.
        if (_buttonsStep.IsRunning()) {
            _buttonsStep.Stop();
            ButtonsReady();
        }
        // If the delay had already passed, ButtonsReady laid out the buttons with the offer still
        // open. These steps change that to the layout without an offer: wide continue button,
        // lobby button in the centre.
        SetShown(_advertiseButton, false);
        SetShown(_continueButton, true);
        SetShown(_continueTextButton, false);
        if (_lobbyTextButton)
            _lobbyTextButton->GetGameObject().GetComponent<Engine::RectTransform>()->Place(
                { 0.5f, 0 }, { 0, 70 }, { SmallButtonWidth, 130 });
    } else if (!_buttonsStep.IsRunning()) {
        // With the delay still running nothing is done here, since it will call ButtonsReady
        // itself.
        ButtonsReady();
    }
    // The balance is read after the video and taken to include the extra coins: with 170 now and
    // 20 extra, the count runs from 150 to 170 under "+20". Unwatched, a balance of 150 runs from
    // 150 to 150 under "+0".
    int player = _info && _info->GetCountCoinsPlayer ? _info->GetCountCoinsPlayer() : 0;
    int extra = _info && _info->GetCountCoinsForLevelAdvertise ? _info->GetCountCoinsForLevelAdvertise() : 0;
    // A video not watched to the end paid nothing: the count runs over the same balance.
    int from = isPlayEnd ? player - extra : player;
    // This count only clears its own data when done. Using OnFirstCountDone here would offer the
    // video and start the delay again.
    _dataForAnimation = DataForAnimation { from, player, [this] { _dataForAnimation.reset(); } };
    if (_textCountCoins)
        _textCountCoins->SetText(Engine::Str("+", isPlayEnd ? extra : 0));
    PlayCount();
}

void WinWindow::Closed()
{
    BaseWindow::Closed();
    // Both delayed steps and both kinds of subscription capture this window, so they are ended
    // here to keep them from acting on it once closed.
    _buttonsStep.Stop();
    _noticeStep.Stop();
    _countEnd.Reset();
    _buttons = {};
}

}
