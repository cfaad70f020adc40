#pragma once
#include <string>

namespace MyGame::Core {

// A sink for the game's debug lines. Rules below the core component take one injected, so
// they log without reaching the core; tests hand in their own to read the lines.
class IDebugLog {
public:
    virtual ~IDebugLog() = default;

    // Whether written lines are kept; callers build costly lines only when it is true.
    virtual bool IsEnabled() const = 0;
    virtual void Write(const std::string& line) = 0;
};

// The game's debug log: the engine's information log, and only while Config.logEnabled
// is set (GameCore::Log writes here too).
IDebugLog& GameDebugLog();

}
