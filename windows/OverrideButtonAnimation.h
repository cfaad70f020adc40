#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"

namespace Zembra::Main::Windows {

// Gives the button on its object the shared press animation (the animator controller that
// InterfaceSettings names), once before its first frame, unless disabledComponent is set or
// the button already animates. The button's states then play the controller's states of the
// same names ("Normal", "Pressed", "Disabled").
class OverrideButtonAnimation final : public MyGame::Core::MyBehaviour {
public:
    bool disabledComponent = false;

protected:
    void Start() override;

private:
    Engine::Subscription _stateChanged;
};

}
