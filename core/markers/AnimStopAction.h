#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/anim/AnimationEventReceiver.h"

#include <string>

namespace MyGame::Core {

// Turns the events marked in an animation into callbacks: the animator calls the method
// named in the mark, and the relay raises the matching event. Listeners add and remove
// themselves; raising an event nobody listens to does nothing.
class AnimStopAction : public MyBehaviour, public Engine::IAnimationEventReceiver {
public:
    void CompleteAnim() { OnAnimComplete.Emit(); }
    void Action1() { OnAnimAction1.Emit(); }
    void Action2() { OnAnimAction2.Emit(); }
    void Action3() { OnAnimAction3.Emit(); }
    void Action4() { OnAnimAction4.Emit(); }
    void Action5() { OnAnimAction5.Emit(); }

    // The animator's way in: the marks carry the method names above.
    bool ReceiveAnimationEvent(const std::string& name) override
    {
        Engine::Event<>* events[]
            = { &OnAnimComplete, &OnAnimAction1, &OnAnimAction2, &OnAnimAction3, &OnAnimAction4, &OnAnimAction5 };
        const char* names[] = { "CompleteAnim", "Action1", "Action2", "Action3", "Action4", "Action5" };
        for (int i = 0; i < 6; ++i)
            if (name == names[i]) {
                events[i]->Emit();
                return true;
            }
        return false;
    }

    Engine::Event<> OnAnimComplete;
    Engine::Event<> OnAnimAction1;
    Engine::Event<> OnAnimAction2;
    Engine::Event<> OnAnimAction3;
    Engine::Event<> OnAnimAction4;
    Engine::Event<> OnAnimAction5;
};

}
