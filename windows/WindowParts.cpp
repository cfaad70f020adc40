/*
 * Assembles the windows' common parts from images, texts and buttons. Its texts all pass through
 * MakeLine, which adds a TextFitter and, given a key, a LocaleLoader. MakeButton builds a face
 * with a label, and MakeSubmitButton places such a button and adds the component that submits the
 * window. A text made without a key stays blank until FillText gives it one, which is how a window
 * sets texts that depend on its data.
 */
#include "windows/WindowParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/LocaleLoader.h"
#include "windows/CancelWindowButton.h"
#include "windows/SubmitWindowButton.h"
#include "windows/TextFitter.h"

namespace Zembra::Main::Windows::WindowParts {

namespace {

// The ribbon art's own height: its vertical gradient shows a step where a taller one is
// stretched.
constexpr float TitleHeight = 100;
// How far a button's children move while it is pressed, so that a label or icon follows the
// pressed art.
constexpr float ButtonPressedOffset = 7;
constexpr float RoundPressedOffset = 5;

Engine::Text& MakeLine(Engine::GameObject& parent, const std::string& name, const std::string& key, Engine::Vector2 box,
    float minSize, float maxSize, Engine::Color color)
{
    // Starts empty at the largest size; the loader or the window fills it later, and the fitter
    // then lowers the size as needed.
    Engine::Text& text = Engine::Widgets::CreateText(parent, name, "", maxSize, box);
    text.SetFont(BoldFont);
    text.SetColor(color);
    // Lines have to wrap at the box's width, since the fitter judges a size by where the lines
    // break.
    text.SetHorizontalOverflow(Engine::HorizontalWrap::Wrap);
    text.GetGameObject().AddComponent<TextFitter>(minSize, maxSize);
    // Without a key no loader is added at all; FillText adds one when the window knows its key.
    if (!key.empty())
        text.GetGameObject().AddComponent<MyGame::Services::LocaleLoader>(key);
    return text;
}

}

void MakeRoot(Engine::GameObject& root)
{
    root.AddComponent<Engine::RectTransform>().Stretch();
}

Engine::Image& MakePanel(Engine::GameObject& root, Engine::Vector2 size)
{
    Engine::Image& panel = Engine::Widgets::CreateImage(root, "Panel", "ui/panel_window", size);
    // A tap on the panel itself is not a tap on the overlay behind it.
    panel.SetRaycastTarget(true);
    return panel;
}

Engine::Text& MakeTitle(Engine::GameObject& panel, const std::string& key, float width)
{
    Engine::Image& ribbon = Engine::Widgets::CreateImage(panel, "Title", "ui/panel_header", { width, TitleHeight });
    // Straddles the panel's top edge.
    ribbon.GetRectTransform()->Place({ 0.5f, 1 }, { 0, TitleHeight * 0.45f }, { width, TitleHeight });
    ribbon.SetRaycastTarget(false);
    // The box leaves room inside the ribbon: a width of 600 gives a text box of 530 x 70.
    Engine::Text& text
        = MakeLine(ribbon.GetGameObject(), "Text", key, { width - 70, TitleHeight - 30 }, 28, 56, TitleColor);
    text.GetRectTransform()->SetAnchoredPosition({ 0, 3 });
    return text;
}

Engine::Text& MakeBody(Engine::GameObject& parent, const std::string& name, const std::string& key, Engine::Vector2 box,
    float minSize, float maxSize)
{
    Engine::Text& text = MakeLine(parent, name, key, box, minSize, maxSize, BodyColor);
    // Replaces the bold font that MakeLine has set.
    text.SetFont(RegularFont);
    text.SetLineSpacing(1.12f);
    return text;
}

ButtonParts MakeButton(Engine::GameObject& parent, const std::string& name, const std::string& colour,
    Engine::Vector2 size, const std::string& key)
{
    // The colour "green" gives "ui/button_green_normal", "ui/button_green_pressed" and
    // "ui/button_green_disabled", so a new colour needs art under these three names.
    std::string art = "ui/button_" + colour + "_";
    Engine::Image& face = Engine::Widgets::CreateImage(parent, name, art + "normal", size);
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    button.SetTransition(Engine::Button::Transition::SpriteSwap);
    button.SetSprites(art + "normal", art + "pressed", art + "disabled");
    button.SetPressedChildOffset(ButtonPressedOffset);
    // For a face of 600 x 156 the label's box is 530 x 98, which keeps the text off the art's
    // rims.
    Engine::Text& label
        = MakeLine(face.GetGameObject(), "Label", key, { size.x - 70, size.y - 58 }, 28, 60, LabelColor);
    // The art's face sits above its lower lip.
    label.GetRectTransform()->SetAnchoredPosition({ 0, 6 });
    return { &button, &label };
}

ButtonParts MakeSubmitButton(Engine::GameObject& panel, const std::string& name, float width, const std::string& key)
{
    constexpr float Height = 156;
    constexpr float Margin = 64;
    ButtonParts parts = MakeButton(panel, name, "green", { width, Height }, key);
    Engine::GameObject& object = parts.button->GetGameObject();
    // Replaces the default placement with one anchored to the middle of the panel's bottom edge,
    // so the button keeps its margin whatever the panel's height.
    object.GetComponent<Engine::RectTransform>()->Place({ 0.5f, 0 }, { 0, Margin }, { width, Height });
    object.AddComponent<SubmitWindowButton>();
    return parts;
}

Engine::Button& MakeCloseButton(Engine::GameObject& panel)
{
    constexpr float Size = 128;
    Engine::Image& face
        = Engine::Widgets::CreateImage(panel, "CloseButton", "ui/button_round_red_normal", { Size, Size });
    // Anchored to the top-right corner and pushed 44 units outwards both ways, so the button
    // overhangs the panel.
    face.GetRectTransform()->Place({ 1, 1 }, { 44, 44 }, { Size, Size });
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    button.SetTransition(Engine::Button::Transition::SpriteSwap);
    button.SetSprites("ui/button_round_red_normal", "ui/button_round_red_pressed", "ui/button_round_red_disabled");
    button.SetPressedChildOffset(RoundPressedOffset);
    Engine::Image& icon = Engine::Widgets::CreateImage(face.GetGameObject(), "Icon", "ui/icon_close", { 64, 64 });
    icon.GetRectTransform()->SetAnchoredPosition({ 0, 4 });
    // The icon lies over the face and would otherwise take the taps meant for the button.
    icon.SetRaycastTarget(false);
    face.GetGameObject().AddComponent<CancelWindowButton>();
    return button;
}

void FillText(Engine::Text* text, const std::string& key)
{
    if (!text)
        return;
    auto* loader = text->GetGameObject().GetComponent<MyGame::Services::LocaleLoader>();
    // An existing loader is reused, so a second call changes the key instead of leaving two
    // loaders filling one text.
    if (!loader)
        loader = &text->GetGameObject().AddComponent<MyGame::Services::LocaleLoader>();
    loader->Fill(key);
}

}
