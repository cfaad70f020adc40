#pragma once
#include "core/windows/Options.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string>

namespace Zembra::Main::Windows {

class BaseWindow;

// One entry of the manager's stack of open windows or of its queue of waiting ones.
struct DataWindow {
    // Where the entry's window is in its life, as the manager sees it.
    enum class Stage {
        Queued, // waiting; no window made yet
        Showing, // made and on its way to shown: start, initialize, show animation
        Open, // shown, on top
        Covered, // a newer window is on top of it
    };

    // The catalogue key; also the name of the window's scene object.
    std::string WindowName;
    // The caller's options, never empty; shared with the window.
    std::shared_ptr<Options> WindowOptions;
    // The live window; empty for a queued one.
    Engine::WeakRef<BaseWindow> Behaviour;
    Stage stage = Stage::Queued;
};

}
