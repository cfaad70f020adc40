#include "core/utilities/DebugLog.h"

#include "core/settings/Config.h"
#include "engine/Log.h"

namespace MyGame::Core {

namespace {
class ConfiguredLog final : public IDebugLog {
public:
    bool IsEnabled() const override { return Config::Instance().logEnabled; }
    void Write(const std::string& line) override
    {
        if (IsEnabled())
            Engine::Log::Info(line);
    }
};
}

IDebugLog& GameDebugLog()
{
    // Stateless: it reads the configuration at each call, so a reloaded config counts at once.
    static ConfiguredLog log;
    return log;
}

}
