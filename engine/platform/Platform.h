#pragma once
#include "engine/platform/AdNetwork.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/LogConsole.h"

#include <string>

namespace Engine {

// How the device reaches the internet, as far as the platform can tell.
enum class Reachability { NotReachable = 0, ViaCarrierNetwork = 1, ViaLocalNetwork = 2 };

// Opens a web address in the user's browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address was refused or the opener could not be started.
    virtual bool Open(const std::string& url) = 0;
};

// The language the device is set to, as an English language name ("English", "German",
// ...; see LanguageNameFromLocale), or "Unknown".
class IDeviceLanguage {
public:
    virtual ~IDeviceLanguage() = default;
    virtual std::string GetLanguage() = 0;
};

// The installed application's version text ("1.4.2").
class IAppVersion {
public:
    virtual ~IAppVersion() = default;
    virtual std::string GetVersion() = 0;
};

// The internet reachability. Cheap enough to ask every quarter second: implementations
// never send traffic and never block the frame.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual Reachability GetReachability() = 0;
};

// The platform services a world hands to game code. It refers to services that the
// program (DesktopPlatform) or the test (FakePlatform) owns and keeps alive.
struct Platform {
    IUrlOpener& urlOpener;
    IDeviceLanguage& deviceLanguage;
    IAppVersion& appVersion;
    IReachability& reachability;
    ILocalNotifications& localNotifications;
    IAdNetwork& adNetwork;
    // The developer overlay, or nullptr in builds without developer tools.
    ILogConsole* logConsole = nullptr;
};

// True for an absolute http or https address with a host and no blanks or control
// characters: the only addresses the game hands to a browser.
bool IsWebAddress(const std::string& url);

// The English name of the language of a locale text such as "de_DE.UTF-8" or "pt-BR":
// "German", "Portuguese"; "Unknown" for "C", "POSIX", empty or unlisted languages.
std::string LanguageNameFromLocale(const std::string& locale);

}
