#pragma once
#include <string>

namespace Engine {

// A component on an animated object that takes the named events marked in its clips
// ("CompleteAnim", "Action1", ...). The animator offers each event to every receiver on its
// object; a receiver returns whether the name was one of its own, and an event nobody takes
// is reported once per animator so that a misspelt mark in a clip file shows up.
class IAnimationEventReceiver {
public:
    virtual bool ReceiveAnimationEvent(const std::string& name) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

}
