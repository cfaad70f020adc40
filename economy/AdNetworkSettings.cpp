#include "economy/AdNetworkSettings.h"

namespace MyGame::Economy {

void AdNetworkSettings::Load(const Engine::JsonReader& json)
{
    json.Read("androidKey", androidKey);
    json.Read("iosKey", iosKey);
    json.Read("enableIntergrationHelper", enableIntergrationHelper);
    json.Read("enableAdapterDebug", enableAdapterDebug);
    json.CheckKnown({ "androidKey", "iosKey", "enableIntergrationHelper", "enableAdapterDebug" });
}

const std::string& AdNetworkSettings::PlatformKey() const
{
#if defined(__ANDROID__)
    return androidKey;
#elif defined(__APPLE__)
    return iosKey;
#else
    static const std::string none;
    return none;
#endif
}

}
