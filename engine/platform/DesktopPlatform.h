#pragma once
#include "engine/platform/DesktopDeviceLanguage.h"
#include "engine/platform/DesktopReachability.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/FixedAppVersion.h"
#include "engine/platform/SimulatedAdNetwork.h"

#include <string>

namespace Engine {

// The real platform services of a desktop program, owned together.
class DesktopPlatform {
public:
    explicit DesktopPlatform(std::string appVersion)
        : appVersion(std::move(appVersion))
    {
    }
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Platform View() { return { urlOpener, deviceLanguage, appVersion, reachability, localNotifications, adNetwork }; }

    DesktopUrlOpener urlOpener;
    DesktopDeviceLanguage deviceLanguage;
    FixedAppVersion appVersion;
    DesktopReachability reachability;
    DesktopLocalNotifications localNotifications;
    // The desktop has no advertising network: a simulated one shows the house advertisement.
    SimulatedAdNetwork adNetwork { reachability };
};

}
