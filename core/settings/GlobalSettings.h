#pragma once
#include "core/settings/Config.h"
#include "core/settings/MySettingsAsset.h"

#include <string>

namespace MyGame::Core {

// The game's own web addresses and the build configuration
// (assets/settings/GlobalSettings.json).
class GlobalSettings : public MySettingsAsset<GlobalSettings> {
public:
    static constexpr const char* ResourceName = "GlobalSettings";

    static constexpr auto Fields()
    {
        using S = GlobalSettings;
        return std::tuple { Field("termsOfUse", &S::_termsOfUse), Field("privacyPolicy", &S::_privacyPolicy),
            Field("androidStore", &S::_androidStore), Field("appleStore", &S::_appleStore),
            Field("windowsStore", &S::_windowsStore), Field("config", &S::_config) };
    }
    void Load(const Engine::JsonReader& json);

    const std::string& TermsOfUseLink() const { return _termsOfUse; }
    const std::string& PrivacyPolicyLink() const { return _privacyPolicy; }
    // The game's store page.
    const std::string& GetStoreURL() const { return _androidStore; }
    // Further store pages, kept with the settings though the game opens only the first.
    const std::string& GetAppleStoreURL() const { return _appleStore; }
    const std::string& GetWindowsStoreURL() const { return _windowsStore; }
    const Core::Config& Config() const { return _config; }

private:
    std::string _termsOfUse;
    std::string _privacyPolicy;
    std::string _androidStore;
    std::string _appleStore;
    std::string _windowsStore;
    Core::Config _config;
};

}
