/*
 * Builds the gift window and runs its opening. Build lays out the panel, texts and animated stage;
 * Initialize then stores the data, Show fills in texts and picture while the box is closed, and
 * Shown starts the opening with input blocked. The end of the clip, or its absence, leads to
 * OnAnimComplete, which marks the window opened and lifts the blocker. The steps depend on that
 * order, because Show reads what Initialize stored and OnAnimComplete releases what Shown took.
 */
#include "windows/PresentWindow.h"

#include "core/markers/AnimStopAction.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/LocaleLoader.h"
#include "windows/RefOrNone.h"
#include "windows/WindowParts.h"

#include <cctype>

namespace Zembra::Main::Windows {

namespace {

using MyGame::Economy::CustomizationType;
using MyGame::Economy::EventType;
using MyGame::Economy::ReceiveType;

constexpr Engine::Vector2 PanelSize { 900, 1160 };
constexpr Engine::Vector2 StageSize { 640, 520 };
constexpr const char* HeaderKey = "str_reward_window_header_unlocklevel";
constexpr const char* DescriptionKey = "str_reward_window_description_unlocklevel";

// Works on its own copy of the text. The cast to unsigned char matters because std::tolower is
// undefined for negative values other than EOF.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Build(Engine::GameObject& root)
{
    WindowParts::MakeRoot(root);
    Engine::Image& panel = WindowParts::MakePanel(root, PanelSize);
    Engine::GameObject& body = panel.GetGameObject();
    PresentWindow::Parts parts;
    parts.textHeader = &WindowParts::MakeTitle(body, HeaderKey, 700);

    // The stage the clips drive: rays behind, the gift box, and the gift that comes out of it.
    Engine::GameObject& stage = Engine::Widgets::CreateElement(body, "Stage", StageSize);
    stage.GetComponent<Engine::RectTransform>()->Place({ 0.5f, 1 }, { 0, -130 }, StageSize);
    Engine::Image& rays = Engine::Widgets::CreateImage(stage, "Rays", "ui/rays", { 600, 600 });
    rays.SetRaycastTarget(false);
    Engine::GameObject& content = Engine::Widgets::CreateElement(stage, "Content", { 440, 360 });
    // Both pictures start without a sprite; FillPicture later names one and switches it on, so at
    // most one is visible.
    Engine::Image& face = Engine::Widgets::CreateImage(content, "Face", "", { 230, 322 });
    face.SetRaycastTarget(false);
    face.SetPreserveAspect(true);
    Engine::Image& back = Engine::Widgets::CreateImage(content, "Back", "", { 440, 300 });
    back.SetRaycastTarget(false);
    back.SetPreserveAspect(true);
    Engine::Image& gift = Engine::Widgets::CreateImage(stage, "Gift", "ui/icon_gift", { 300, 300 });
    gift.SetRaycastTarget(false);
    // Animator and relay share the stage object, the parent of the rays, the pictures and the box
    // that the clips move.
    parts.animatorController = &stage.AddComponent<Engine::Animator>("PresentWindow");
    parts.animStopAction = &stage.AddComponent<MyGame::Core::AnimStopAction>();
    parts.contentFace = &face;
    parts.contentBack = &back;

    Engine::Text& description = WindowParts::MakeBody(body, "Description", DescriptionKey, { 780, 200 }, 30, 48);
    description.GetRectTransform()->SetAnchoredPosition({ 0, -200 });
    parts.textDescription = &description;

    auto button = WindowParts::MakeSubmitButton(body, "Button", 600, "str_reward_window_button");
    parts.button = button.button;

    WindowSettings settings;
    // Only the panel takes part in the window's show and hide animation, not the whole root.
    settings.animationPartWindow = &body;
    // Accepting is the only way out: it grants the gift and lets the gift chain go on.
    settings.canEscape = false;
    settings.canClickBlackout = false;
    root.AddComponent<PresentWindow>(settings, parts);
}

}

// A part left null becomes an empty reference, which is why the methods below test what Get
// returns before using it.
PresentWindow::PresentWindow(const WindowSettings& settings, const Parts& parts)
    : BaseWindow(settings)
    , _button(RefOrNone(parts.button))
    , _animStopAction(RefOrNone(parts.animStopAction))
    , _animatorController(RefOrNone(parts.animatorController))
    , _contentFace(RefOrNone(parts.contentFace))
    , _contentBack(RefOrNone(parts.contentBack))
    , _textHeader(RefOrNone(parts.textHeader))
    , _textDescription(RefOrNone(parts.textDescription))
{
}

void PresentWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, Build);
}

void PresentWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    // The gift is copied, so Show and Shown do not depend on the caller's data staying alive. With
    // no usable data, _info keeps its defaults.
    if (const Data* info = DataOrClose<Data>(data))
        _info = *info;
}

void PresentWindow::Show()
{
    BaseWindow::Show();
    FillTexts();
    FillPicture();
    // Holds the box shut while the window itself appears; Shown plays the opening afterwards.
    if (auto* animator = _animatorController.Get())
        animator->Play("StaticClosed");
}

void PresentWindow::FillTexts()
{
    // An event takes precedence over a level. With neither, the texts stay as the template made
    // them.
    if (_info.EventType != EventType::None) {
        const std::string name = Lower(MyGame::Economy::ToString(_info.EventType));
        WindowParts::FillText(_textHeader.Get(), "str_reward_window_header_" + name);
        WindowParts::FillText(_textDescription.Get(), "str_reward_window_description_" + name);
    } else if (_info.Element.ReceiveType == ReceiveType::UnlockLevel) {
        const std::string level = std::to_string(_info.Element.Value);
        // The level is appended straight to the key: level 5 looks up
        // "str_reward_window_header_unlocklevel5".
        WindowParts::FillText(_textHeader.Get(), HeaderKey + level);
        WindowParts::FillText(_textDescription.Get(), DescriptionKey + level);
    }
}

void PresentWindow::FillPicture()
{
    Engine::Image* face = _contentFace.Get();
    Engine::Image* back = _contentBack.Get();
    // Both go off first, so an early return below leaves no empty or outdated picture on the
    // stage.
    if (face)
        face->GetGameObject().SetActive(false);
    if (back)
        back->GetGameObject().SetActive(false);
    // ColorShirtCard uses the face image; any other type falls to the back image.
    Engine::Image* picture = _info.Element.Type == CustomizationType::ColorShirtCard ? face : back;
    if (!picture || _info.Element.Resource.empty())
        return;
    picture->SetSpriteName(_info.Element.Resource);
    picture->GetGameObject().SetActive(true);
}

void PresentWindow::Shown()
{
    BaseWindow::Shown();
    // Subscribed here, just before "Show", so only the end of the opening lifts the blocker.
    ShowOverlapObject();
    if (auto* relay = _animStopAction.Get())
        _animComplete = relay->OnAnimComplete.Add([this] { OnAnimComplete(); });
    Engine::Animator* animator = _animatorController.Get();
    // Play has to come before the IsPlaying test below, which checks whether the clip really
    // started.
    if (animator)
        animator->Play("Show");
    // Without the clip nothing would ever lift the blocker: the gift is offered at once.
    if (!animator || !animator->IsPlaying("Show"))
        OnAnimComplete();
}

void PresentWindow::OnAnimComplete()
{
    // Dropping the subscription keeps the end of a later clip from lifting the blocker a second
    // time. This runs from the relay or straight from Shown, where the subscription may still be
    // waiting.
    _animComplete.Reset();
    _isOpened = true;
    HideOverlapObject();
}

}
