#include "core/settings/GlobalSettings.h"

namespace MyGame::Core {

void GlobalSettings::Load(const Engine::JsonReader& json)
{
    json.Read("termsOfUse", _termsOfUse);
    json.Read("privacyPolicy", _privacyPolicy);
    json.Read("androidStore", _androidStore);
    json.Read("appleStore", _appleStore);
    json.Read("windowsStore", _windowsStore);
    _config.Load(json.Child("config"));
    json.CheckKnown({ "termsOfUse", "privacyPolicy", "androidStore", "appleStore", "windowsStore", "config" });
}

}
