/*
 * Builds the lose window's object tree and runs its retry flow. The builder gives the component
 * its two buttons, Initialize copies the caller's data and subscribes the retry button, and Click
 * passes control to the caller's OnAdvertise, whose callback ends in OnPlayEnd. The exit button
 * gets no click handler here; a CancelWindowButton component is attached to it, and Show and Shown
 * decide when it is visible.
 */
#include "levelplay/LoseWindow.h"

#include "core/registry/Game.h"
#include "economy/IPlayer.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "levels/LevelSettings.h"
#include "windows/CancelWindowButton.h"
#include "windows/WindowParts.h"

namespace MyGame::LevelPlay {

namespace Windows = Zembra::Main::Windows;

void BuildLoseWindow(Engine::GameObject& root)
{
    Windows::WindowParts::MakeRoot(root);
    Engine::Image& panel = Windows::WindowParts::MakePanel(root, { 900, 820 });
    Engine::GameObject& body = panel.GetGameObject();
    Windows::WindowParts::MakeTitle(body, "str_lose_window_header", 660);
    Engine::Image& icon = Engine::Widgets::CreateImage(body, "Icon", "ui/icon_attempt_spent", { 200, 200 });
    icon.GetRectTransform()->SetAnchoredPosition({ 0, 150 });
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);

    auto retry = Windows::WindowParts::MakeButton(body, "RetryButton", "green", { 620, 156 }, "str_lose_window_retry");
    retry.button->GetGameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -60 });
    Engine::Image& badge
        = Engine::Widgets::CreateImage(retry.button->GetGameObject(), "Badge", "ui/icon_ad", { 70, 70 });
    badge.GetRectTransform()->Place({ 0, 0.5f }, { 60, 6 }, { 70, 70 });
    // The badge lies on the retry button, so it gives up raycasts to leave taps to the button.
    badge.SetRaycastTarget(false);

    auto exit = Windows::WindowParts::MakeButton(body, "MenuButton", "purple", { 400, 130 }, "str_button_menu");
    exit.button->GetGameObject().GetComponent<Engine::RectTransform>()->Place({ 0.5f, 0 }, { 0, 64 }, { 400, 130 });
    exit.button->GetGameObject().AddComponent<Windows::CancelWindowButton>();

    Windows::WindowSettings settings;
    settings.animationPartWindow = &body;
    settings.canClickBlackout = false;
    auto& window = root.AddComponent<LoseWindow>(settings);
    window._submitButton = retry.button;
    window._exitButton = exit.button;
}

void LoseWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, BuildLoseWindow);
}

void LoseWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    const Data* info = DataOrClose<Data>(data);
    if (!info) {
        // With _info empty, Click returns early, so callbacks from an earlier Initialize cannot be
        // called.
        _info.reset();
        return;
    }
    _info = *info;
    ShowAudioName = "audio_window_lose";
    // Emptying the bag first keeps a repeated Initialize from running Click twice per tap.
    _buttons = {};
    if (_submitButton)
        _buttons.Add(_submitButton->OnClick.Add([this] { Click(); }));
}

void LoseWindow::Show()
{
    BaseWindow::Show();
    if (_exitButton)
        _exitButton->GetGameObject().SetActive(false);
}

void LoseWindow::Shown()
{
    BaseWindow::Shown();
    Economy::IPlayer* player = MyGame::Core::Game::Player();
    // The level is raised by one before the comparison: Level() of 4 gives 5, so a
    // levelExitAllowed of 5 shows the button and 6 keeps it hidden. Without a player the value is
    // 1.
    int shown = (player ? player->Level() : 0) + 1;
    if (_exitButton)
        _exitButton->GetGameObject().SetActive(shown >= Level::LevelSettings::Instance().levelExitAllowed);
}

void LoseWindow::Click()
{
    // This test comes before the flag is set and the buttons are disabled, so a call without data
    // or callback changes nothing.
    if (_retrying || !_info || !_info->OnAdvertise)
        return;
    _retrying = true;
    PlaySound(ClickAudioName);
    if (_submitButton)
        _submitButton->SetInteractable(false);
    if (_exitButton)
        _exitButton->SetInteractable(false);
    // The answer may arrive after the window is gone, so the token is tested before any member is
    // touched.
    _info->OnAdvertise([this, alive = GetLifetime().Token()](bool watched) {
        if (alive.IsAlive())
            OnPlayEnd(watched);
    });
}

void LoseWindow::OnPlayEnd(bool)
{
    Close(_info ? _info->OnClose : nullptr);
}

}
