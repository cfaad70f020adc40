#pragma once
#include "core/utilities/MyBehaviour.h"
#include "core/windows/IWindowsManager.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "windows/ContainerWindows.h"
#include "windows/DataWindow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zembra::Main::Windows {

class BaseWindow;
class IBlackoutOverlap;

// The one place every modal window is opened through, by name, on the persistent object
// "[WindowsManager]". A window is copied from the current scene's catalogue, started,
// initialized with the caller's data and shown with its animation, one step per frame;
// it stacks on the window below (which is switched off, or stays visible behind the
// overlay) or, while another window is on its way in or out, waits in the queue until
// the stack is empty. The overlay dims (and may blur) the scene behind the top window;
// submit, cancel, the back key and overlay taps end in the caller's Options callbacks.
//
// A scene change drops open and waiting windows without running their callbacks. A name
// the scene's catalogue lacks, or a request while a scene is being replaced, is refused
// with a warning and nothing else happens: no callback runs, since a closed callback can
// mean "accepted".
class WindowsManager : public MyGame::Core::MyBehaviour, public IWindowsManager {
public:
    static constexpr const char* ObjectName = "[WindowsManager]";
    // The scene object the objects manager is placed under; made when a scene has none.
    static constexpr const char* ContainerWindowsManager = "ContainerWindowsManager";
    static constexpr float OverlayFadeIn = 0.5f;
    static constexpr float OverlayFadeOut = 0.2f;
    static constexpr float OverlayTint = 0.2f;

    bool HasActiveWindows() const override { return !_windows.empty() || !_deferredWindows.empty(); }
    std::string NameShowedWindow() const override;
    bool ShowWindow(const std::string& windowName, Options windowOptions = {}, float delay = 0.0f,
        bool isDeferred = false) override;

    // The stack (bottom first) and the queue (oldest first).
    const std::vector<DataWindow>& GetWindows() const { return _windows; }
    const std::vector<DataWindow>& GetDeferredWindows() const { return _deferredWindows; }
    // True when a new window may be made at once: none is on its way in or out, and no
    // delayed request waits.
    bool CanShowAnotherWindow() const { return _canShowAnotherWindow; }
    const ContainerWindows& GetContainerWindows() const { return _containerWindows; }

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    // Loads the catalogue and makes the objects manager once, at start or at the first
    // request, whichever comes first.
    void Prepare();
    void LoadScene(const std::string& sceneName);
    void MakeObjectsManager();
    void SubscribeSceneEvents();
    void StepFrame();
    void SetNextUpdateAction(std::function<void()> step);

    bool CanOpen(const std::string& windowName) const;
    void CreateWindow(const std::string& windowName, std::shared_ptr<Options> options);
    // Makes the oldest waiting window when no window is open.
    void TakeUpQueue();
    void OnWindowStart(BaseWindow& window);
    void InitializeWindow(Engine::WeakRef<BaseWindow> window);
    void OnStartWindow(Engine::WeakRef<BaseWindow> window);
    void Connect(BaseWindow& window);
    void OnWindowShown(BaseWindow& window);
    void CloseThrough(BaseWindow& window, const std::function<void()>& callback);
    void OnWindowClose(BaseWindow& window);
    void OnWindowClosed(BaseWindow& window);
    void DestroyAndRestore(Engine::WeakRef<BaseWindow> window, const BaseWindow* key);
    void Restore();
    void SetBlur(const BaseWindow& window);
    void ConnectOverlay();
    void DisconnectOverlay();
    void OnBlackoutOverlapClicked();
    IBlackoutOverlap* Overlay() const;
    DataWindow* EntryOf(const BaseWindow& window);
    void RemoveEntriesOf(const BaseWindow& window);
    // Recomputes the gate: closed while a window is on its way in or out or a delayed
    // request waits.
    void UpdateGate();

    void OnSceneLoadStarted(const std::string& sceneName);
    void OnSceneLoaded(const std::string& sceneName);
    // Drops every window and request, running no callback.
    void DropAll();

    ContainerWindows _containerWindows;
    std::vector<DataWindow> _windows;
    std::vector<DataWindow> _deferredWindows;
    // The steps to run on the next frame, in the order they were set, with the frame each
    // was set in. Each window's show and close sequence has at most one here at a time;
    // two sequences that overlap (a window opened from the submit callback of a closing
    // one) each keep theirs.
    struct PendingStep {
        std::int64_t frame = 0;
        std::function<void()> step;
    };
    std::vector<PendingStep> _onNextUpdateAction;
    struct DelayedRequest {
        int id = 0;
        Engine::RoutineHandle handle;
    };
    std::vector<DelayedRequest> _delayedRequests;
    int _lastDelayedRequest = 0;
    // Bumped whenever everything is dropped, so steps and callbacks of before know.
    int _epoch = 0;
    // Windows between the start of their closing and their destruction.
    std::vector<const BaseWindow*> _closingWindows;
    bool _canShowAnotherWindow = true;
    bool _prepared = false;
    bool _sceneChanging = false;
    std::string _changingTo;
    Engine::Subscription _overlayClicked;
    Engine::SubscriptionBag _sceneEvents;
};

}
