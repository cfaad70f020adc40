/*
 * Drives one window from creation to close. Created builds the animation, Initialize hooks up
 * input, and Show and Close raise _isInProcess and start the animation, whose callback lands in
 * Shown or Closed, where the flag drops again. Because that flag also gates Show, Close and the
 * escape paths, a subclass that overrides Shown or Closed must still reach HideOverlapObject, or
 * the window stays locked.
 */
#include "windows/BaseWindow.h"

#include "core/scenes/BackButton.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "services/AudioManager.h"
#include "windows/AnimationFabric.h"
#include "windows/CancelWindowButton.h"
#include "windows/ObjectsManager.h"
#include "windows/SubmitWindowButton.h"

namespace Zembra::Main::Windows {

const Options& BaseWindow::WindowOptions() const
{
    // One shared empty record lets callers hold a valid reference even when no options were set.
    static const Options none;
    return _windowOptions ? *_windowOptions : none;
}

void BaseWindow::Created()
{
    _windowAnimation = AnimationFabric::GetAnimation(_settings.windowAnimationType, GetWorld());
    Engine::GameObject& part = _settings.animationPartWindow ? *_settings.animationPartWindow : GetGameObject();
    _windowAnimation->Initialize(part, _settings.resolutionAdaptationType);
}

void BaseWindow::Start()
{
    OnStart.Emit(*this);
}

void BaseWindow::Destroyed()
{
    // Gone in the middle of an animation (its scene was replaced): the blocker it asked for
    // is not its to keep.
    HideOverlapObject();
    DeInitialize();
}

void BaseWindow::Initialize(const std::any&)
{
    GetGameObject().SetActive(true);
    // This step and the next drop their earlier registrations first, so a repeated Initialize does
    // not make one press act twice.
    AddEscapeActions();
    InitializeButtons();
    _isInitialize = true;
}

void BaseWindow::CloseWithoutData()
{
    Engine::Log::Warning(
        Engine::Str(GetGameObject().GetName(), ": opened without the data it shows; it closes at once"));
    Close(nullptr);
}

void BaseWindow::InitializeButtons()
{
    DeinitializeButtons();
    Engine::GameObject& root = GetGameObject();
    // Inactive parts are searched too, since a button hidden now can be switched on later without
    // another binding pass.
    for (auto* marker : root.GetComponentsInChildren<SubmitWindowButton>(Engine::Search::IncludeInactive))
        if (auto* button = marker->GetGameObject().GetComponent<Engine::Button>())
            _buttonBindings += button->OnClick.Add([this] { Submit(); });
    for (auto* marker : root.GetComponentsInChildren<CancelWindowButton>(Engine::Search::IncludeInactive))
        if (auto* button = marker->GetGameObject().GetComponent<Engine::Button>())
            _buttonBindings += button->OnClick.Add([this] { Cancel(); });
}

void BaseWindow::DeinitializeButtons()
{
    _buttonBindings.Clear();
}

void BaseWindow::Show()
{
    if (_isInProcess)
        return;
    _isActive = true;
    Engine::GameObject& object = GetGameObject();
    // Initialize has already activated the object, so it is switched off first to make the
    // following call a real change from off to on.
    if (object.IsActiveSelf())
        object.SetActive(false);
    object.SetActive(true);
    object.SetAsLastSibling();
    // The blocker goes on before the animation starts because AnimationEmpty completes inside its
    // Show call; in the other order Shown would find nothing to release and the blocker would stay
    // on.
    ShowOverlapObject();
    Engine::LifetimeToken alive = GetLifetime().Token();
    _windowAnimation->Show([this, alive] {
        if (alive.IsAlive())
            Shown();
    });
    PlaySound(ShowAudioName);
}

void BaseWindow::Shown()
{
    HideOverlapObject();
    OnShown.Emit(*this);
}

void BaseWindow::ShowFromBlackout() { }

// Unlike Closed, this keeps the listeners, the buttons and the back key entry, so the window can
// be shown again without another Initialize.
void BaseWindow::Hide(std::function<void()> onHide)
{
    _isActive = false;
    GetGameObject().SetActive(false);
    if (onHide)
        onHide();
}

void BaseWindow::Close(std::function<void()> onClose)
{
    if (_isInProcess)
        return;
    // The flag is up before the callback and the OnClose listeners run, so a Close called from
    // inside them is ignored.
    ShowOverlapObject();
    if (onClose)
        onClose();
    OnClose.Emit(*this);
    Engine::LifetimeToken alive = GetLifetime().Token();
    _windowAnimation->Hide([this, alive] {
        if (alive.IsAlive())
            Closed();
    });
}

void BaseWindow::Closed()
{
    _isActive = false;
    HideOverlapObject();
    // DeInitialize drops every listener; the ones of this moment still hear that it closed.
    auto closed = OnClosed.Take();
    DeInitialize();
    // Listeners run last and see a window that is inactive and uninitialized; whatever they add to
    // its events in response is not wiped by DeInitialize.
    closed.Emit(*this);
}

void BaseWindow::DeInitialize()
{
    // Closed and later Destroyed both come here, and the second call finds nothing left to undo.
    if (!_isInitialize)
        return;
    OnStart.Clear();
    OnShown.Clear();
    OnClose.Clear();
    OnClosed.Clear();
    OnEscape.Clear();
    OnSubmit.Clear();
    OnCancel.Clear();
    _isInitialize = false;
    RemoveEscapeActions();
    DeinitializeButtons();
}

void BaseWindow::Escape()
{
    // The window does not close itself here; it only passes the request to the OnEscape listeners.
    if (_settings.canEscape && _isActive && !_isInProcess)
        OnEscape.Emit(*this);
}

void BaseWindow::HandleClickOnBlackoutOverlap()
{
    if (_settings.canClickBlackout && _isActive && !_isInProcess)
        OnEscape.Emit(*this);
}

void BaseWindow::Submit()
{
    PlaySound(ClickAudioName);
    OnSubmit.Emit(*this);
}

void BaseWindow::Cancel()
{
    PlaySound(ClickAudioName);
    OnCancel.Emit(*this);
}

void BaseWindow::ShowOverlapObject()
{
    if (_isInProcess)
        return;
    _isInProcess = true;
    if (IOverlapObject* blocker = ObjectsManager::OverlapObject())
        blocker->Show();
}

void BaseWindow::HideOverlapObject()
{
    // The flag pairs the calls, so the blocker is released once per animation even when Shown or
    // Closed is followed by Destroyed.
    if (!_isInProcess)
        return;
    _isInProcess = false;
    if (IOverlapObject* blocker = ObjectsManager::OverlapObject())
        blocker->Hide();
}

void BaseWindow::PlaySound(const std::string& soundKey)
{
    if (auto* audio = MyGame::Services::AudioManager::Instance())
        audio->PlaySound(soundKey, false);
}

void BaseWindow::AddEscapeActions()
{
    RemoveEscapeActions();
    if (auto* back = MyGame::Core::BackButton::Instance())
        _escapeAction = back->EscapeActions.Push(GetLifetime().Token(), [this] { Escape(); });
}

void BaseWindow::RemoveEscapeActions()
{
    // Zero means that no action is registered.
    if (_escapeAction == 0)
        return;
    if (auto* back = MyGame::Core::BackButton::Instance())
        back->EscapeActions.Remove(_escapeAction);
    _escapeAction = 0;
}

}
