/*
 * Builds the message window's template and fills an opened window from its data. Build lays out
 * the panel, the badge, an empty description and an unlabelled button, and hands the pointers to
 * the constructor, which keeps them as weak references. The texts stay blank until Initialize
 * runs, since their keys depend on the message type in the data. A blocking window also gets its
 * button rewired there, so taps go to Click.
 */
#include "windows/SystemWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/LocaleLoader.h"
#include "windows/RefOrNone.h"
#include "windows/WindowParts.h"

namespace Zembra::Main::Windows {

namespace {

constexpr Engine::Vector2 PanelSize { 900, 760 };

void Build(Engine::GameObject& root)
{
    WindowParts::MakeRoot(root);
    Engine::Image& panel = WindowParts::MakePanel(root, PanelSize);
    Engine::GameObject& body = panel.GetGameObject();

    // A round badge on the top edge says "a notice" without a title to translate.
    Engine::Image& badge = Engine::Widgets::CreateImage(body, "Badge", "ui/button_round_blue_normal", { 168, 168 });
    badge.GetRectTransform()->Place({ 0.5f, 1 }, { 0, 84 }, { 168, 168 });
    badge.SetRaycastTarget(false);
    Engine::Image& icon = Engine::Widgets::CreateImage(badge.GetGameObject(), "Icon", "ui/icon_info", { 92, 92 });
    icon.GetRectTransform()->SetAnchoredPosition({ 0, 5 });
    icon.SetRaycastTarget(false);

    Engine::Text& description = WindowParts::MakeBody(body, "Description", "", { 780, 330 }, 30, 54);
    description.GetRectTransform()->SetAnchoredPosition({ 0, 70 });

    auto button = WindowParts::MakeSubmitButton(body, "Button", 600, "");

    WindowSettings settings;
    settings.animationPartWindow = &body;
    // The one message so far is the update notice, which must not be waved away.
    settings.canEscape = false;
    settings.canClickBlackout = false;
    SystemWindow::Parts parts;
    parts.button = button.button;
    parts.textButton = button.label;
    parts.description = &description;
    root.AddComponent<SystemWindow>(settings, parts);
}

}

SystemWindow::SystemWindow(const WindowSettings& settings, const Parts& parts)
    : BaseWindow(settings)
    , _button(RefOrNone(parts.button))
    , _textButton(RefOrNone(parts.textButton))
    , _description(RefOrNone(parts.description))
{
}

void SystemWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, Build);
}

void SystemWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    const Data* info = DataOrClose<Data>(data);
    if (!info)
        return;
    // Copied into the window because Click reads it on later taps, long after this call has
    // returned.
    _info = *info;
    WindowParts::FillText(_textButton.Get(), "str_system_window_" + _info.Type + "_button");
    WindowParts::FillText(_description.Get(), "str_system_window_" + _info.Type);
    // A window that does not block keeps the submit behaviour that MakeSubmitButton gave the
    // button.
    if (!_info.IsBlockWindow)
        return;
    if (auto* button = _button.Get()) {
        // The button no longer closes the window; every tap runs OnClick again.
        button->OnClick.Clear();
        // The handler captures this, so the lifetime token ties it to the window.
        button->OnClick.Add(GetLifetime().Token(), [this] { Click(); });
    }
}

void SystemWindow::Click()
{
    // Calling an empty std::function throws, so a blocking window opened without a callback
    // ignores the tap.
    if (_info.OnClick)
        _info.OnClick();
}

}
