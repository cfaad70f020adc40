/*
 * Assembles the rate-us window from shared window parts and registers it as a template. The window
 * has no behaviour of its own: Build adds a plain BaseWindow, and the code here only decides
 * layout, texts and the decorative stars.
 */
#include "windows/RateUsWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "windows/BaseWindow.h"
#include "windows/WindowParts.h"

namespace Zembra::Main::Windows {

namespace {

constexpr Engine::Vector2 PanelSize { 900, 820 };
// Odd, so that Stars / 2 = 2 is a true middle with two stars on either side.
constexpr int Stars = 5;
constexpr float StarSize = 116;

void Build(Engine::GameObject& root)
{
    WindowParts::MakeRoot(root);
    Engine::Image& panel = WindowParts::MakePanel(root, PanelSize);
    Engine::GameObject& body = panel.GetGameObject();
    WindowParts::MakeTitle(body, "str_rate_us_window_header", 620);
    WindowParts::MakeCloseButton(body);

    Engine::GameObject& stars = Engine::Widgets::CreateElement(body, "Stars", { StarSize * Stars, StarSize });
    stars.GetComponent<Engine::RectTransform>()->Place({ 0.5f, 1 }, { 0, -130 }, { StarSize * Stars, StarSize });
    for (int i = 0; i < Stars; ++i) {
        Engine::Image& star = Engine::Widgets::CreateImage(stars, "Star", "ui/icon_star", { StarSize, StarSize });
        // A gentle arc: the middle star highest and largest.
        float fromMiddle = static_cast<float>(i - Stars / 2);
        // For offsets -2 to 2 the lift is -18, 9, 18, 9, -18.
        float lift = 18 - 9 * fromMiddle * fromMiddle;
        // Centres lie 124 apart, a star's 116 plus a gap of 8, so x runs from -248 to 248.
        star.GetRectTransform()->SetAnchoredPosition({ fromMiddle * (StarSize + 8), lift });
        // The middle star grows to about 130 wide, reaching 65 from the centre; its neighbours
        // begin at 66, so they still do not touch.
        float scale = i == Stars / 2 ? 1.12f : 1.0f;
        star.GetGameObject().GetTransform().SetLocalScale({ scale, scale, 1 });
        // The stars are decoration and take no input.
        star.SetRaycastTarget(false);
    }

    Engine::Text& description
        = WindowParts::MakeBody(body, "Description", "str_rate_us_window_description", { 760, 230 }, 30, 54);
    description.GetRectTransform()->SetAnchoredPosition({ 0, -20 });

    WindowParts::MakeSubmitButton(body, "RateButton", 600, "str_rate_us_window_button");

    WindowSettings settings;
    settings.animationPartWindow = &body;
    root.AddComponent<BaseWindow>(settings);
}

}

void RateUsWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, Build);
}

}
