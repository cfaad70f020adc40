#pragma once
#include "core/windows/Options.h"
#include "engine/Event.h"

#include <string>

namespace Engine {
class World;
}

namespace Zembra::Main::Windows {

// A window's state as the manager reports it.
enum class WindowState { SHOW = 0, SHOWN = 1, CLOSED = 2 };

// The one place through which every modal window is opened, by name. The window system's
// manager publishes itself in its world with SetInstance when it is made; models below the
// window system reach the current world's through Instance(), so this header stays free of
// its implementation.
class IWindowsManager {
public:
    virtual ~IWindowsManager() = default;

    // The current world's manager, or nullptr before it is made and after it is gone.
    static IWindowsManager* Instance();
    // Publishes (or, with nullptr, withdraws) the manager of that world, or of the current one.
    static void SetInstance(Engine::World& world, IWindowsManager* manager);
    static void SetInstance(IWindowsManager* manager);

    // True while an open or a waiting window exists.
    virtual bool HasActiveWindows() const = 0;
    // The name of the top open window, or the empty text.
    virtual std::string NameShowedWindow() const = 0;
    // Asks for a window. `delay` is in seconds of game time; `isDeferred` waits while
    // another window is open. A request that cannot be shown at once waits in the queue.
    // True when the request was taken; false when it was refused (a name the scene's
    // catalogue lacks, or a scene being replaced), with a warning and no callback run.
    virtual bool ShowWindow(
        const std::string& windowName, Options windowOptions = {}, float delay = 0.0f, bool isDeferred = false)
        = 0;

    // A window began to show, finished showing, or closed.
    Engine::Event<const std::string&, WindowState> OnChangeStateWindow;
    // The first window of a run of windows is about to be made.
    Engine::Event<> OnWindowShowingStarted;
    // The last window closed and nothing is waiting.
    Engine::Event<> OnAllWindowsClosed;
};

}
