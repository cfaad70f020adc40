#pragma once
#include "engine/platform/FixedAppVersion.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"

#include <string>

namespace Engine {

// The reachability a browser reports: navigator.onLine, and the Network Information API's
// connection type where the browser offers one ("cellular", "wifi", ...; empty otherwise).
Reachability ReachabilityOfBrowser(bool onLine, const std::string& connectionType);

// The browser's services exist in the WebAssembly build only.
#ifdef __EMSCRIPTEN__

// The language of the browser's user interface (navigator.language).
class WebDeviceLanguage final : public IDeviceLanguage {
public:
    std::string GetLanguage() override;
};

// Opens http and https addresses in a new browser tab, with no way back to the game's page
// (the opener link is cut). Browsers allow this only shortly after a tap, which is when the
// game opens addresses; a blocked tab is reported and answered with false.
class WebUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// What the browser knows of its connection; it sends no traffic to find out.
class WebReachability final : public IReachability {
public:
    Reachability GetReachability() override;
};

// The platform services of the game's page, owned together.
class WebPlatform {
public:
    explicit WebPlatform(std::string appVersion)
        : appVersion(std::move(appVersion))
    {
    }
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Platform View() { return { urlOpener, deviceLanguage, appVersion, reachability, localNotifications, adNetwork }; }

    WebUrlOpener urlOpener;
    WebDeviceLanguage deviceLanguage;
    FixedAppVersion appVersion;
    WebReachability reachability;
    // A page cannot post notifications while it is closed; they are listed as on the desktop.
    DesktopLocalNotifications localNotifications;
    SimulatedAdNetwork adNetwork { reachability };
};

#endif

}
