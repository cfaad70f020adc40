#pragma once
#include "engine/platform/Platform.h"

#include <string>

namespace Engine {

// A version fixed when the program was built.
class FixedAppVersion final : public IAppVersion {
public:
    explicit FixedAppVersion(std::string version)
        : _version(std::move(version))
    {
    }
    std::string GetVersion() override { return _version; }

private:
    std::string _version;
};

}
