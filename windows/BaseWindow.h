#pragma once
#include "core/scenes/EscapeActionStack.h"
#include "core/utilities/MyBehaviour.h"
#include "core/windows/Options.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "windows/IWindowAnimation.h"
#include "windows/WindowTypes.h"

#include <any>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Zembra::Main::Windows {

// What a window template sets on its BaseWindow.
struct WindowSettings {
    // The part the animation scales; the window's own object when none.
    Engine::GameObject* animationPartWindow = nullptr;
    WindowAnimationType windowAnimationType = WindowAnimationType::ScaleXY;
    // The back key may close the window.
    bool canEscape = true;
    // A tap on the overlay may close the window.
    bool canClickBlackout = true;
    WindowResolutionAdaptationType resolutionAdaptationType = WindowResolutionAdaptationType::Disabled;
    OverlapWindowType overlapWindowType = OverlapWindowType::Hide;
    WindowBlackoutType blackoutType = WindowBlackoutType::Default;
    Engine::Color blackoutColor { 0, 0, 0, 0.7f };
    WindowBlurType blurType = WindowBlurType::Default;
};

// The component at the root of every window template. It runs the window's life cycle
// (initialize, show, shown, hide, close, closed), binds the buttons marked
// SubmitWindowButton and CancelWindowButton, takes the back key while initialized, and
// reports each step through its events, which the windows manager listens to.
//
// While a show or close animation runs (IsInProcess) the input blocker is on and Show,
// Close, the back key and overlay clicks are ignored. Template builders make the window's
// parts first and add this component (or a subclass) last, with its settings: the
// creation step reads them.
class BaseWindow : public MyGame::Core::MyBehaviour {
public:
    using Settings = WindowSettings;

    static constexpr const char* DefaultShowAudioName = "audio_window_system";
    static constexpr const char* ClickAudioName = "audio_main_click";

    explicit BaseWindow(Settings settings = {})
        : _settings(settings)
    {
    }

    // The engine ran the component for the first time.
    Engine::Event<BaseWindow&> OnStart;
    // The show animation has ended.
    Engine::Event<BaseWindow&> OnShown;
    // Closing has begun.
    Engine::Event<BaseWindow&> OnClose;
    // The close animation has ended.
    Engine::Event<BaseWindow&> OnClosed;
    // The back key or an overlay tap asks the window to go away.
    Engine::Event<BaseWindow&> OnEscape;
    Engine::Event<BaseWindow&> OnSubmit;
    Engine::Event<BaseWindow&> OnCancel;

    // Between Initialize and DeInitialize.
    bool IsInitialize() const { return _isInitialize; }
    // From Show until Hide or Closed.
    bool IsActive() const { return _isActive; }
    // While a show or close animation runs.
    bool IsInProcess() const { return _isInProcess; }
    IWindowAnimation* WindowAnimation() const { return _windowAnimation.get(); }

    // The caller's request; set by the manager before the window starts.
    const Options& WindowOptions() const;
    void SetWindowOptions(std::shared_ptr<Options> options) { _windowOptions = std::move(options); }

    // The sound played on Show.
    std::string ShowAudioName = DefaultShowAudioName;

    bool CanEscape() const { return _settings.canEscape; }
    bool CanClickBlackout() const { return _settings.canClickBlackout; }
    OverlapWindowType GetOverlapWindowType() const { return _settings.overlapWindowType; }
    WindowBlackoutType BlackoutType() const { return _settings.blackoutType; }
    Engine::Color BlackoutColor() const { return _settings.blackoutColor; }
    WindowBlurType BlurType() const { return _settings.blurType; }

    // Activates the window, takes the back key and binds the buttons. Subclasses call it
    // first, then read their own data record from `data`.
    virtual void Initialize(const std::any& data);
    virtual void Show();
    virtual void Shown();
    // Uncovered without animation (the window stayed visible behind the overlay).
    virtual void ShowFromBlackout();
    // Switched off under a newer window.
    virtual void Hide(std::function<void()> onHide);
    // Runs `onClose` and the close animation; ignored while an animation runs.
    virtual void Close(std::function<void()> onClose);
    virtual void Closed();
    // The back key's entry.
    virtual void Escape();
    void HandleClickOnBlackoutOverlap();

    // The input blocker, on while this window animates.
    void ShowOverlapObject();
    void HideOverlapObject();

protected:
    // The creation step: makes the animation from the settings.
    void Created() override;
    void Start() override;
    void Destroyed() override;

    void DeInitialize();
    // The window's data record, or nullptr after a warning and Close: a window opened
    // without the data it shows has nothing to show.
    template <class T> const T* DataOrClose(const std::any& data)
    {
        const T* info = std::any_cast<T>(&data);
        if (!info)
            CloseWithoutData();
        return info;
    }
    void CloseWithoutData();
    void InitializeButtons();
    void DeinitializeButtons();
    void Submit();
    void Cancel();
    static void PlaySound(const std::string& soundKey);

private:
    void AddEscapeActions();
    void RemoveEscapeActions();

    Settings _settings;
    std::unique_ptr<IWindowAnimation> _windowAnimation;
    std::shared_ptr<Options> _windowOptions;
    Engine::SubscriptionBag _buttonBindings;
    MyGame::Core::EscapeActionId _escapeAction = 0;
    bool _isInitialize = false;
    bool _isActive = false;
    bool _isInProcess = false;
};

}
