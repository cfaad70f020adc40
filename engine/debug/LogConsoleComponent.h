#pragma once
#include "engine/Component.h"

namespace Engine {

// The scene side of the platform's log console (the object the core makes from the
// "Console" template): the console collects the log while this lives. Without a console
// in the platform it does nothing.
class LogConsoleComponent final : public Component {
protected:
    void Created() override;
    void Destroyed() override;
};

}
