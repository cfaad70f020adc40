#pragma once
#include "engine/platform/FakeAdNetwork.h"
#include "engine/platform/Platform.h"

#include <string>
#include <vector>

namespace Engine {

// Records every address it is asked to open; opens nothing. Refuses what a real opener
// refuses (see IsWebAddress), so tests see the same answers.
class FakeUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

class FakeDeviceLanguage final : public IDeviceLanguage {
public:
    std::string GetLanguage() override
    {
        ++reads;
        return language;
    }
    std::string language = "English";
    int reads = 0;
};

class FakeAppVersion final : public IAppVersion {
public:
    std::string GetVersion() override
    {
        ++reads;
        return version;
    }
    std::string version = "1.0.0";
    int reads = 0;
};

class FakeReachability final : public IReachability {
public:
    Reachability GetReachability() override
    {
        ++reads;
        return reachability;
    }
    Reachability reachability = Reachability::ViaLocalNetwork;
    int reads = 0;
};

// The recording fakes together; the platform of headless runs and tests.
class FakePlatform {
public:
    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // With `ads`, the world gets that network instead of the recording one (a test that
    // plays the simulated network).
    Platform View(IAdNetwork* ads = nullptr)
    {
        return { urlOpener, deviceLanguage, appVersion, reachability, localNotifications, ads ? *ads : adNetwork };
    }

    FakeUrlOpener urlOpener;
    FakeDeviceLanguage deviceLanguage;
    FakeAppVersion appVersion;
    FakeReachability reachability;
    FakeLocalNotifications localNotifications;
    FakeAdNetwork adNetwork;
};

}
