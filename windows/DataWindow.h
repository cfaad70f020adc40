#pragma once
#include "core/windows/Options.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zembra::Main::Windows {

class BaseWindow;

// One window the manager knows of, from the request to its destruction: an entry of the
// stack of open windows, of the queue of waiting ones, or one on its way in or out.
struct DataWindow {
    // Where the window is in its life. Only the manager's transition table moves it on;
    // each state names what it waits for.
    enum class State {
        Requested, // just asked for; the table makes, delays or queues it at once
        Delayed, // asked for with a delay, which holds the gate
        Queued, // waits for the stack to empty; no window made yet
        Made, // copied under the initialize hub; waits for the engine to start it
        Started, // blur and blackout applied; initialized on the next frame
        Initialized, // initialized; starts showing on the next frame
        Showing, // the show animation runs
        Open, // shown
        Covered, // a newer window is on top of it
        Dismissed, // submitted or cancelled: off the stack, its callback runs, the gate stays open
        Leaving, // dismissed, and its close animation runs
        Closing, // closes by itself: its close animation runs and it stays on the stack
        Closed, // closed; destroyed and the window below restored on the next frame
        Destroyed, // gone; the entry leaves the manager
    };

    // The catalogue key; also the name of the window's scene object.
    std::string WindowName;
    // The caller's options, never empty; shared with the window.
    std::shared_ptr<Options> WindowOptions;
    // The live window; empty until it is made.
    Engine::WeakRef<BaseWindow> Behaviour;
    State state = State::Requested;
    // Tells entries apart; callbacks hold it instead of the entry, so one that went (a
    // scene change drops every entry) is simply not found.
    int id = 0;
    // The frame the state was entered in; a state that waits for the next frame moves on
    // in the first later one.
    std::int64_t since = 0;
    // The request's delay in seconds of game time, and its timer while Delayed.
    float delay = 0;
    Engine::RoutineHandle timer;
};

}
