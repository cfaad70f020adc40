#pragma once
#include "engine/platform/Platform.h"

namespace Engine {

// The language of the process's message locale: the first set of LC_ALL, LC_MESSAGES and
// LANG, as POSIX orders them.
class DesktopDeviceLanguage final : public IDeviceLanguage {
public:
    std::string GetLanguage() override;
};

}
