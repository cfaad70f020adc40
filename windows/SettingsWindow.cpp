/*
 * Builds the settings window with its sound and vibration rows and keeps their switches in step
 * with the settings. Initialize checks and stores the data, connects the buttons and places the
 * rows; Show then sets the switches without motion. A click runs the matching callback, reads the
 * setting back and animates the switch to the result. The window keeps no on or off state of its
 * own, so the getters in the data remain the only source.
 */
#include "windows/SettingsWindow.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "windows/RefOrNone.h"
#include "windows/WindowParts.h"

namespace Zembra::Main::Windows {

namespace {

constexpr Engine::Vector2 PanelSize { 900, 480 };
constexpr Engine::Vector2 RowSize { 800, 128 };
// The two places are 135 apart and a row is 128 high, which leaves a gap of 7 between the rows.
constexpr Engine::Vector3 SoundRowPlace { 0, -40, 0 };
constexpr Engine::Vector3 VibrationRowPlace { 0, -175, 0 };

// Carries the pieces of one row from MakeRow to Build, which passes them on as Parts; the window
// itself keeps weak references instead.
struct Row {
    Engine::GameObject* row = nullptr;
    Engine::Button* button = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Image* icon = nullptr;
};

Row MakeRow(Engine::GameObject& rows, const char* name, const char* icon, const char* labelKey)
{
    Engine::Image& strip = Engine::Widgets::CreateImage(rows, name, "ui/panel_light", RowSize);
    // The strip, badge, icon, track and knob all ignore input, which leaves the toggle area to
    // take the clicks.
    strip.SetRaycastTarget(false);
    Engine::GameObject& row = strip.GetGameObject();

    Engine::Image& badge = Engine::Widgets::CreateImage(row, "Badge", "ui/button_round_teal_normal", { 100, 100 });
    badge.GetRectTransform()->SetAnchoredPosition({ -330, 2 });
    badge.SetRaycastTarget(false);
    Engine::Image& glyph = Engine::Widgets::CreateImage(badge.GetGameObject(), "Icon", icon, { 62, 62 });
    glyph.GetRectTransform()->SetAnchoredPosition({ 0, 3 });
    glyph.SetRaycastTarget(false);

    Engine::Text& label = WindowParts::MakeBody(row, "Label", labelKey, { 380, 96 }, 28, 50);
    label.SetFont(WindowParts::BoldFont);
    label.SetAlignment(Engine::TextAnchor::MiddleLeft);
    label.GetRectTransform()->SetAnchoredPosition({ -60, 0 });

    // The whole right end of the row is the toggle, far larger than the switch it shows.
    Engine::GameObject& toggle = Engine::Widgets::CreateElement(row, "Toggle", { 250, RowSize.y });
    toggle.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 270, 0 });
    // Draws nothing, but gives the button an area that can be hit.
    toggle.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    auto& button = toggle.AddComponent<Engine::Button>();
    // The button shows no states of its own; the switch animator gives the feedback.
    button.SetTransition(Engine::Button::Transition::None);

    Engine::GameObject& switchObject = Engine::Widgets::CreateElement(toggle, "Switch", { 128, 64 });
    // Drawn at about 186 x 93, the switch still fits inside the 250 x 128 toggle area.
    switchObject.GetTransform().SetLocalScale({ 1.45f, 1.45f, 1 });
    Engine::Image& track = Engine::Widgets::CreateImage(switchObject, "Track", "ui/toggle_track_off", { 128, 64 });
    // At its own size there is nothing to slice, and a sliced image scaled up shows seams.
    track.SetType(Engine::Image::Type::Simple);
    track.SetRaycastTarget(false);
    Engine::Image& knob = Engine::Widgets::CreateImage(switchObject, "Knob", "ui/toggle_knob", { 60, 60 });
    // The off position: the 60 wide knob spans -62 to -2 on a track that begins at -64. It matches
    // the off track until Show sets the real state.
    knob.GetRectTransform()->SetAnchoredPosition({ -32, 0 });
    knob.SetRaycastTarget(false);
    // Sits on the parent of track and knob, so one state can drive both.
    auto& animator = switchObject.AddComponent<Engine::Animator>(SettingsWindow::SwitchController);
    return { &row, &button, &animator, &glyph };
}

void Build(Engine::GameObject& root)
{
    WindowParts::MakeRoot(root);
    Engine::Image& panel = WindowParts::MakePanel(root, PanelSize);
    Engine::GameObject& body = panel.GetGameObject();
    WindowParts::MakeTitle(body, "str_settings_window_header", 620);
    WindowParts::MakeCloseButton(body);

    // The rows take their places in here when the window initializes.
    Engine::GameObject& rows = Engine::Widgets::CreateElement(body, "Rows", { RowSize.x, 10 });
    // 480 / 2 - 150 = 90, which is 150 below the panel's top edge.
    rows.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, PanelSize.y / 2 - 150 });
    Row sound = MakeRow(rows, "SoundRow", "ui/icon_sound_on", "str_settings_window_sound");
    Row vibration = MakeRow(rows, "VibrationRow", "ui/icon_vibration_on", "str_settings_window_vibration");

    WindowSettings settings;
    settings.animationPartWindow = &body;
    // Filled by position, sound before vibration in each pair. Both members of a pair have the
    // same type, so swapping them would still compile and cross the two rows.
    SettingsWindow::Parts parts { sound.button, vibration.button, sound.animator, vibration.animator, sound.row,
        vibration.row, sound.icon, vibration.icon };
    root.AddComponent<SettingsWindow>(settings, parts);
}

}

SettingsWindow::SettingsWindow(const WindowSettings& settings, const Parts& parts)
    : BaseWindow(settings)
    , _soundButton(RefOrNone(parts.soundButton))
    , _vibrationButton(RefOrNone(parts.vibrationButton))
    , _soundAnimator(RefOrNone(parts.soundAnimator))
    , _vibrationAnimator(RefOrNone(parts.vibrationAnimator))
    , _transformSound(RefOrNone(parts.transformSound))
    , _transformVibration(RefOrNone(parts.transformVibration))
    , _soundIcon(RefOrNone(parts.soundIcon))
    , _vibrationIcon(RefOrNone(parts.vibrationIcon))
{
}

void SettingsWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, Build);
}

void SettingsWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    const Data* info = DataOrClose<Data>(data);
    if (!info)
        return;
    // Both getters are required, since the switches cannot be drawn without them. The two switch
    // callbacks are optional and are tested when clicked.
    if (!info->SoundEnabled || !info->VibrationEnabled) {
        CloseWithoutData();
        return;
    }
    // Stored only after the checks, so on a new window rejected data leaves the getters empty and
    // Show stops early.
    _info = *info;
    if (auto* button = _soundButton.Get()) {
        // Clearing first keeps a repeated Initialize from adding a second handler, which would
        // flip the setting twice per click and so leave it unchanged. It also removes handlers
        // added by anyone else.
        button->OnClick.Clear();
        // The handler captures this, so it is tied to the window's lifetime token.
        button->OnClick.Add(GetLifetime().Token(), [this] { SwitchSoundState(); });
    }
    if (auto* button = _vibrationButton.Get()) {
        button->OnClick.Clear();
        button->OnClick.Add(GetLifetime().Token(), [this] { SwitchVibrationState(); });
    }
    if (auto* row = _transformSound.Get())
        row->GetTransform().SetLocalPosition(SoundRowPlace);
    if (auto* row = _transformVibration.Get())
        row->GetTransform().SetLocalPosition(VibrationRowPlace);
}

void SettingsWindow::Show()
{
    BaseWindow::Show();
    // Covers a window shown after Initialize turned its data down.
    if (!_info.SoundEnabled || !_info.VibrationEnabled)
        return;
    bool sound = _info.SoundEnabled();
    bool vibration = _info.VibrationEnabled();
    // No motion here: the switches should already stand in place when the window appears.
    Play(_soundAnimator.Get(), sound, false);
    Play(_vibrationAnimator.Get(), vibration, false);
    ShowIcons(sound, vibration);
}

void SettingsWindow::SwitchSoundState()
{
    // The callback comes first and the state is read back afterwards, so the switch shows what the
    // setting really became, even if the callback left it alone.
    if (_info.onSwitchSoundState)
        _info.onSwitchSoundState();
    // A missing getter counts as off.
    bool sound = _info.SoundEnabled && _info.SoundEnabled();
    Play(_soundAnimator.Get(), sound, true);
    // ShowIcons sets both icons, so the other setting is asked for as well.
    ShowIcons(sound, _info.VibrationEnabled && _info.VibrationEnabled());
    PlaySound(SwitchSoundName);
}

void SettingsWindow::SwitchVibrationState()
{
    if (_info.onSwitchVibrationState)
        _info.onSwitchVibrationState();
    // Same order as for sound: change, read back, animate, then play the shared switch sound.
    bool vibration = _info.VibrationEnabled && _info.VibrationEnabled();
    Play(_vibrationAnimator.Get(), vibration, true);
    ShowIcons(_info.SoundEnabled && _info.SoundEnabled(), vibration);
    PlaySound(SwitchSoundName);
}

void SettingsWindow::Play(Engine::Animator* animator, bool on, bool moving)
{
    if (!animator)
        return;
    // moving chooses between the sliding and the resting state, on picks the side: a click that
    // turns a setting off plays "BaseLayer.MoveOff", while opening with it off plays
    // "BaseLayer.StateOff".
    const char* state = moving ? (on ? "MoveOn" : "MoveOff") : (on ? "StateOn" : "StateOff");
    animator->Play(std::string("BaseLayer.") + state);
}

void SettingsWindow::ShowIcons(bool sound, bool vibration)
{
    // The template starts with both "on" icons, so Show has to call this too, not just the click
    // handlers.
    if (auto* icon = _soundIcon.Get())
        icon->SetSpriteName(sound ? "ui/icon_sound_on" : "ui/icon_sound_off");
    if (auto* icon = _vibrationIcon.Get())
        icon->SetSpriteName(vibration ? "ui/icon_vibration_on" : "ui/icon_vibration_off");
}

}
