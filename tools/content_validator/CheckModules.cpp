/*
 * Builds the validator's table of content checks, pairing a short name with a function that takes
 * a problem list. Some checks are wrapped here because they read several files or need a set-up
 * step first, while levels and customization point straight at their own FindProblems. Problems
 * met while reading land in the same list as broken rules, so the two are reported alike.
 */
#include "CheckModule.h"

#include "engine/backend/null/Headless.h"

#include "economy/AdNetworkSettings.h"
#include "economy/AdvertiseSettings.h"
#include "economy/CustomizationContentCheck.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "levels/LevelContentCheck.h"
#include "lobby/LobbyScene.h"
#include "services/AudioDB.h"
#include "services/LocalNotificationsSettings.h"
#include "services/LocaleSettings.h"
#include "services/StringKeys.h"
#include "services/StringsDb.h"
#include "tutorial/TutorialDb.h"
#include "windows/WindowCatalogueCheck.h"

namespace ContentValidator {

namespace {

using namespace MyGame;

void Strings(Engine::ContentProblems& problems)
{
    // The table read here is kept, because the locale settings and the reminders below are checked
    // against it as well.
    const auto strings = Services::StringsDb::Read(problems);
    strings.FindMissing(problems);
    strings.FindMissing(Services::StringKeys::CodeKeys(), problems);
    Services::LocaleSettings::Read(problems).FindProblems(strings, problems);
    // Keys named in content: the reminders' titles and bodies.
    Services::LocalNotificationsSettings::Read(problems).FindProblems(strings, problems);
}

void Sounds(Engine::ContentProblems& problems)
{
    Services::AudioDB::Read(problems).FindMissing(problems);
}

void Advertising(Engine::ContentProblems& problems)
{
    // These settings are read only for the problems the reading reports; the values themselves are
    // dropped.
    Economy::AdvertiseSettings::Read(problems);
    Economy::AdNetworkSettings::Read(problems);
    for (const char* simulation : { "AdNetworkSimulation", "AdNetworkSimulationFast" })
        Engine::AdSimulationSettings::Load(simulation, problems);
}

void Tutorials(Engine::ContentProblems& problems)
{
    Tutorial::Db::TutorialDb::Read(problems).FindProblems(problems);
}

void Windows(Engine::ContentProblems& problems)
{
    // The window templates are built in a world of the validator's own, never shown.
    Engine::Headless host;
    // Registered before the catalogue check, which is given this same world and can then find the
    // lobby's templates in it.
    Lobby::RegisterLobbyTemplates(host.world.GetTemplates());
    Zembra::Main::Windows::WindowCatalogueCheck::FindProblems(host.world, problems);
}

}

std::vector<CheckModule> CheckModules()
{
    return {
        { "levels", Level::LevelContentCheck::FindProblems },
        { "strings", Strings },
        { "sounds", Sounds },
        { "windows", Windows },
        { "customization", Economy::CustomizationContentCheck::FindProblems },
        { "advertising", Advertising },
        { "tutorials", Tutorials },
    };
}

}
