#pragma once
#include "core/utilities/MyBehaviour.h"
#include "core/windows/IWindowsManager.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "windows/ContainerWindows.h"
#include "windows/DataWindow.h"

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
// Each window has one state (DataWindow::State), and one transition table (Transitions())
// is all that moves it on: a window with a step of its own adds a trigger and rows there.
// The gate and the stack follow from the states.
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

    bool HasActiveWindows() const override;
    std::string NameShowedWindow() const override;
    bool ShowWindow(const std::string& windowName, Options windowOptions = {}, float delay = 0.0f,
        bool isDeferred = false) override;

    // The stack (bottom first) and the queue (oldest first).
    std::vector<DataWindow> GetWindows() const;
    std::vector<DataWindow> GetDeferredWindows() const;
    // True when a new window may be made at once: none is on its way in or out, and no
    // delayed request waits.
    bool CanShowAnotherWindow() const;
    const ContainerWindows& GetContainerWindows() const { return _containerWindows; }

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    using State = DataWindow::State;

    // What happens to a window; each row of the transition table answers one of these in
    // one state.
    enum class Trigger {
        Now, // a request the gate lets through at once
        Later, // a request with a delay the gate lets through
        Wait, // a request that must wait for the stack to empty
        DelayEnded,
        TakenUp, // the stack emptied and this is the oldest waiting request
        Started, // the engine ran the window for the first time
        NextFrame, // a later frame came for a state that waits for one
        Shown, // the show animation ended
        Covered, // a newer window starts showing on top of it
        UncoveredBehind, // the window above closed; this one stayed visible behind the overlay
        UncoveredHidden, // the window above closed; this one was switched off
        Submitted,
        Cancelled, // cancel, the back key or an overlay tap
        CloseBegan,
        Closed, // the close animation ended (or the window called Closed itself)
        Lost, // the window's object was destroyed by something other than the manager
    };
    using Action = void (WindowsManager::*)(int id);
    struct Transition {
        State from;
        Trigger trigger;
        State to;
        // Runs after the state changed, so what it sets off sees the new state; may be null.
        Action action;
    };
    // The table: a trigger without a row in the window's state is ignored.
    static const std::vector<Transition>& Transitions();
    // Moves the window on by its row for `trigger`, if it has one.
    void Fire(int id, Trigger trigger);
    DataWindow* Find(int id);
    static bool IsOnStack(State state);
    // States that keep every new request waiting.
    static bool HoldsGate(State state);
    static bool WaitsForNextFrame(State state);
    // The ids of the stack, bottom first.
    std::vector<int> StackIds() const;

    // The actions of the table.
    void MakeWindow(int id);
    void StartDelay(int id);
    void ApplyStart(int id);
    void InitializeWindow(int id);
    void ShowOnTop(int id);
    void ReportShown(int id);
    void CoverWindow(int id);
    void BringBackFromBehind(int id);
    void ShowAgain(int id);
    void CloseWithSubmit(int id);
    void CloseWithCancel(int id);
    void ReportClosed(int id);
    void DestroyAndRestore(int id);
    void ForgetLost(int id);

    // Loads the catalogue and makes the objects manager once, at start or at the first
    // request, whichever comes first.
    void Prepare();
    void LoadScene(const std::string& sceneName);
    void MakeObjectsManager();
    void SubscribeSceneEvents();
    void StepFrame();

    bool CanOpen(const std::string& windowName) const;
    void Connect(BaseWindow& window, int id);
    // Submit or cancel; ignored while the window animates, since it cannot close then.
    void Dismiss(BaseWindow& window, int id, Trigger trigger);
    // Closes the window with one of its options' callbacks.
    void CloseThrough(int id, std::function<void()> Options::*callback);
    // The window is gone without a word; its entry leaves and what it held is let go.
    void Discard(int id);
    // Makes the oldest waiting window when no window is open.
    void TakeUpQueue();
    // After a window closed: the new top window comes back, or the queue is taken up, or
    // the overlay goes.
    void Restore();
    void SetBlur(const BaseWindow& window);
    void ConnectOverlay();
    void DisconnectOverlay();
    void OnBlackoutOverlapClicked();
    IBlackoutOverlap* Overlay() const;

    void OnSceneLoadStarted(const std::string& sceneName);
    void OnSceneLoaded(const std::string& sceneName);
    // Drops every window and request, running no callback.
    void DropAll();

    // The manager's own state: it prepares at its start or first request, and refuses
    // requests while a scene is being replaced.
    enum class ManagerState { Unprepared, Ready, ChangingScene };

    ContainerWindows _containerWindows;
    // Every window the manager knows of, in the order they joined the stack or the queue.
    std::vector<DataWindow> _entries;
    int _lastId = 0;
    ManagerState _state = ManagerState::Unprepared;
    std::string _changingTo;
    Engine::Subscription _overlayClicked;
    Engine::SubscriptionBag _sceneEvents;
};

}
