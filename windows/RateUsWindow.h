#pragma once
#include "engine/SceneRegistry.h"

namespace Zembra::Main::Windows {

// The rate-us window "RateUsWindow": a plain BaseWindow whose rate button submits (the
// rating model then opens the store page) and whose close button, the back key and the
// overlay cancel.
class RateUsWindow {
public:
    static constexpr const char* Name = "RateUsWindow";

    static void RegisterTemplate(Engine::TemplateRegistry& templates);
};

}
