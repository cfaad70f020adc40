#pragma once
#include "core/MyBehaviour.h"
#include "engine/Event.h"

namespace MyGame::Core {

// Turns the events marked in an animation into callbacks: the animator calls the method
// named in the mark, and the relay raises the matching event. Listeners add and remove
// themselves; raising an event nobody listens to does nothing.
class AnimStopAction : public MyBehaviour {
public:
    void CompleteAnim() { OnAnimComplete.Emit(); }
    void Action1() { OnAnimAction1.Emit(); }
    void Action2() { OnAnimAction2.Emit(); }
    void Action3() { OnAnimAction3.Emit(); }
    void Action4() { OnAnimAction4.Emit(); }
    void Action5() { OnAnimAction5.Emit(); }

    Engine::Event<> OnAnimComplete;
    Engine::Event<> OnAnimAction1;
    Engine::Event<> OnAnimAction2;
    Engine::Event<> OnAnimAction3;
    Engine::Event<> OnAnimAction4;
    Engine::Event<> OnAnimAction5;
};

}
