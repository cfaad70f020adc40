#pragma once
#include "engine/Log.h"

namespace MyGame::Level::GameLevel {

// The card rules' debug lines ("Move type: WinCard"). Written to the engine log only while
// enabled, and the text is built only then, so play at full speed pays nothing for it.
class RulesLog {
public:
    static bool IsEnabled() { return Enabled(); }
    static void SetEnabled(bool enabled) { Enabled() = enabled; }

    template <class... Parts> static void Write(const Parts&... parts)
    {
        if (Enabled())
            Engine::Log::Info(Engine::Str(parts...));
    }

private:
    static bool& Enabled()
    {
        static bool enabled = false;
        return enabled;
    }
};

}
