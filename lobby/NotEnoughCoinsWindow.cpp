/*
 * Builds the window that tells the player how many coins are missing and writes the amount each
 * time it is shown. RegisterTemplate hands Build to the registry; Build lays out the parts and
 * attaches the NotEnoughCoinsWindow component with a reference to the count text. Initialize
 * stores the amount and Show displays it, so Initialize has to come first or the window shows 0.
 */
#include "lobby/NotEnoughCoinsWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "windows/RefOrNone.h"
#include "windows/WindowParts.h"

#include <string>

namespace MyGame::Lobby {

namespace {

namespace Windows = Zembra::Main::Windows;

constexpr Engine::Vector2 PanelSize { 900, 820 };

void Build(Engine::GameObject& root)
{
    Windows::WindowParts::MakeRoot(root);
    Engine::Image& panel = Windows::WindowParts::MakePanel(root, PanelSize);
    Engine::GameObject& body = panel.GetGameObject();
    Windows::WindowParts::MakeTitle(body, "str_not_enough_coins_window_header", 760);
    Engine::Text& description = Windows::WindowParts::MakeBody(
        body, "Description", "str_not_enough_coins_window_description", { 760, 90 }, 30, 46);
    description.GetRectTransform()->SetAnchoredPosition({ 0, 190 });

    Engine::GameObject& row = Engine::Widgets::CreateElement(body, "Coins", { 600, 150 });
    row.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, 50 });
    Engine::Image& coin = Engine::Widgets::CreateImage(row, "Coin", "ui/icon_coin", { 120, 120 });
    coin.GetRectTransform()->SetAnchoredPosition({ -110, 0 });
    // The icon is decoration, so it must not take pointer hits from what lies behind it.
    coin.SetRaycastTarget(false);
    Engine::Text& count = Engine::Widgets::CreateText(row, "CountCoins", "0", 96, { 300, 140 });
    count.GetRectTransform()->SetAnchoredPosition({ 60, 0 });
    count.SetColor(Windows::WindowParts::BodyColor);

    Engine::Text& hint
        = Windows::WindowParts::MakeBody(body, "Hint", "str_not_enough_coins_window_hint", { 760, 110 }, 28, 40);
    hint.GetRectTransform()->SetAnchoredPosition({ 0, -100 });
    Windows::WindowParts::MakeSubmitButton(body, "Button", 520, "str_button_ok");
    Windows::WindowParts::MakeCloseButton(body);

    // The component comes last because it needs both body, for the animation settings, and count,
    // for the number.
    Windows::WindowSettings settings;
    settings.animationPartWindow = &body;
    root.AddComponent<NotEnoughCoinsWindow>(settings, &count);
}

}

NotEnoughCoinsWindow::NotEnoughCoinsWindow(
    const Zembra::Main::Windows::WindowSettings& settings, Engine::Text* textCountCoins)
    : BaseWindow(settings)
    , _textCountCoins(Zembra::Main::Windows::RefOrNone(textCountCoins))
{
}

void NotEnoughCoinsWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, Build);
}

void NotEnoughCoinsWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    // When DataOrClose returns null, _info keeps its earlier value, which is 0 in a fresh window.
    if (const Data* info = DataOrClose<Data>(data))
        _info = *info;
}

void NotEnoughCoinsWindow::Show()
{
    BaseWindow::Show();
    // Replaces the "0" that Build put there; if the text object is gone, the step is skipped.
    if (Engine::Text* text = _textCountCoins.Get())
        text->SetText(std::to_string(_info.CountEnoughCoins));
}

}
