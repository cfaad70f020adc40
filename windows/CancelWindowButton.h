#pragma once
#include "engine/Component.h"

namespace Zembra::Main::Windows {

// On a button object anywhere inside a window (inactive parts too): the button cancels
// the window.
class CancelWindowButton : public Engine::Component { };

}
