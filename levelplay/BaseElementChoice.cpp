/*
 * Builds the prediction buttons of three widgets and routes their taps. Each Build makes a root,
 * puts the widget component on it and hangs chips under it, whose handlers call the widget's Click
 * methods; those pass a ChoiceType to the callback given to SetOnChoice. The handlers hold the
 * widget by reference, which relies on the buttons being children of the widget's own object.
 * MakeChip does the shared work and leaves the placing of the chip to Build.
 */
#include "levelplay/BaseElementChoice.h"

#include "core/markers/Indicator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/LocaleLoader.h"

namespace MyGame::LevelPlay {

namespace {

using Engine::Vector2;

constexpr float ChipSize = 136;
constexpr float LabelHeight = 44;
constexpr const char* BoldFont = "DejaVuSans-Bold";

// The widget's root, marked for the tutorial with `indicator`.
Engine::GameObject& MakeRoot(Engine::GameObject& parent, const char* name, const char* indicator, Vector2 size)
{
    Engine::GameObject& root = Engine::Widgets::CreateElement(parent, name, size);
    root.AddComponent<Core::Indicator>(indicator);
    return root;
}

}

Engine::Button& BaseElementChoice::MakeChip(Engine::GameObject& parent, const std::string& name,
    const std::string& sprite, const std::string& symbol, const std::string& labelKey, std::function<void()> onClick)
{
    // The holder is 136 wide and 136 + 44 = 180 high, with the chip in the upper 136 and the
    // label's strip in the lower 44.
    Engine::GameObject& holder = Engine::Widgets::CreateElement(parent, name, { ChipSize, ChipSize + LabelHeight });
    Engine::Image& chip = Engine::Widgets::CreateImage(holder, "Chip", sprite, { ChipSize, ChipSize });
    // Positions count from the holder's centre, so the chip moves up by half the strip: its top is
    // at 22 + 68 = 90, the holder's upper edge.
    chip.GetRectTransform()->SetAnchoredPosition({ 0, LabelHeight / 2 });
    if (!symbol.empty()) {
        Engine::Text& mark = Engine::Widgets::CreateText(chip.GetGameObject(), "Symbol", symbol, 50, { 110, 70 });
        mark.SetFont(BoldFont);
        mark.SetColor(Engine::Color::White());
    }
    if (!labelKey.empty()) {
        Engine::Text& label = Engine::Widgets::CreateText(holder, "Label", "", 30, { ChipSize + 40, LabelHeight });
        label.SetFont(BoldFont);
        label.SetBestFit(true, 18, 30);
        label.SetColor(Engine::Color::FromRgba8(0xf5, 0xf0, 0xe1));
        // Centred at -68, the 44-high label runs from -46 to -90. It meets the chip's lower edge,
        // 22 - 68 = -46, and ends at the holder's.
        label.GetRectTransform()->SetAnchoredPosition({ 0, -ChipSize / 2 });
        label.GetGameObject().AddComponent<Services::LocaleLoader>(labelKey);
    }
    // The whole holder takes the tap, label included; the chip's face shows the press.
    Engine::Image& hit = holder.AddComponent<Engine::Image>();
    // Invisible, there only to give the holder an area that can be hit.
    hit.SetAlpha(0);
    auto& button = holder.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&chip);
    button.SetColors(Engine::Color::White(), Engine::Color::FromRgba8(0xc8, 0xc8, 0xc8),
        Engine::Color::FromRgba8(0x90, 0x90, 0x90, 0xc0));
    // Tied to the button's own lifetime, so the handler does not outlast it.
    button.OnClick.Add(button.GetLifetime().Token(), std::move(onClick));
    return button;
}

BigOrLess& BigOrLess::Build(Engine::GameObject& parent)
{
    Engine::GameObject& root
        = MakeRoot(parent, "BigOrLessChoice", "BigOrLess", { ChipSize, 2 * (ChipSize + LabelHeight) });
    auto& widget = root.AddComponent<BigOrLess>();
    // The centres at 90 and -90 let two 180-high holders fill the 360-high root exactly.
    MakeChip(root, "Big", "ui/choice_higher", "", "str_level_panel_big", [&widget] { widget.ClickBig(); })
        .GetGameObject()
        .GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({ 0, (ChipSize + LabelHeight) / 2 });
    MakeChip(root, "Less", "ui/choice_lower", "", "str_level_panel_less", [&widget] { widget.ClickLess(); })
        .GetGameObject()
        .GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({ 0, -(ChipSize + LabelHeight) / 2 });
    return widget;
}

RedOrBlack& RedOrBlack::Build(Engine::GameObject& parent)
{
    Engine::GameObject& root
        = MakeRoot(parent, "RedOrBlackChoice", "RedOrBlack", { ChipSize, 2 * (ChipSize + LabelHeight) });
    auto& widget = root.AddComponent<RedOrBlack>();
    MakeChip(root, "Red", "ui/choice_red", "\u2665\u2666", "str_level_panel_red", [&widget] { widget.ClickRed(); })
        .GetGameObject()
        .GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({ 0, (ChipSize + LabelHeight) / 2 });
    MakeChip(
        root, "Black", "ui/choice_black", "\u2663\u2660", "str_level_panel_black", [&widget] { widget.ClickBlack(); })
        .GetGameObject()
        .GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({ 0, -(ChipSize + LabelHeight) / 2 });
    return widget;
}

ChoiceSuit& ChoiceSuit::Build(Engine::GameObject& parent)
{
    // The extra 14 is the gap between columns: with centres at -75 and 75, the chips span -143 to
    // -7 and 7 to 143.
    constexpr float Cell = ChipSize + 14;
    Engine::GameObject& root = MakeRoot(parent, "SuitChoice", "Suit", { 2 * Cell, 2 * (ChipSize + LabelHeight) });
    auto& widget = root.AddComponent<ChoiceSuit>();
    struct Entry {
        const char* name;
        const char* sprite;
        // A pointer to member lets one loop bind each chip to its own Click method.
        void (ChoiceSuit::*click)() const;
        Vector2 at;
    };
    const Entry entries[] = {
        { "Clubs", "ui/choice_clubs", &ChoiceSuit::ClickClubs, { -Cell / 2, (ChipSize + LabelHeight) / 2 } },
        { "Diamonds", "ui/choice_diamonds", &ChoiceSuit::ClickDiamonds, { Cell / 2, (ChipSize + LabelHeight) / 2 } },
        { "Hearts", "ui/choice_hearts", &ChoiceSuit::ClickHearts, { -Cell / 2, -(ChipSize + LabelHeight) / 2 } },
        { "Spades", "ui/choice_spades", &ChoiceSuit::ClickSpades, { Cell / 2, -(ChipSize + LabelHeight) / 2 } },
    };
    // The method pointer is copied into the handler because the table is gone by the time a tap
    // comes. Symbol and label are empty here, so the strip under each chip stays blank.
    for (const Entry& entry : entries)
        MakeChip(root, entry.name, entry.sprite, "", "", [&widget, click = entry.click] { (widget.*click)(); })
            .GetGameObject()
            .GetComponent<Engine::RectTransform>()
            ->SetAnchoredPosition(entry.at);
    return widget;
}

}
