/*
 * Fills the settings from JSON and picks the application key at compile time by target platform.
 */
#include "economy/AdNetworkSettings.h"

#include "core/settings/AssetFields.h"

namespace MyGame::Economy {

void AdNetworkSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
}

const std::string& AdNetworkSettings::PlatformKey() const
{
#if defined(__ANDROID__)
    return androidKey;
#elif defined(__APPLE__)
    return iosKey;
#else
    // Static because the returned reference must outlive the call.
    static const std::string none;
    return none;
#endif
}

}
