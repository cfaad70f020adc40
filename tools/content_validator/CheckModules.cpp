#include "Fault.h"

#include "engine/backend/null/Headless.h"

#include "levels/LevelContentCheck.h"
#include "services/AudioDB.h"
#include "services/LocalNotificationsSettings.h"
#include "services/LocaleSettings.h"
#include "services/StringKeys.h"
#include "services/StringsDb.h"
#include "windows/WindowCatalogueCheck.h"

namespace ContentValidator {

namespace {

using namespace MyGame;

std::vector<Fault> Levels()
{
    std::vector<Fault> faults;
    for (auto& problem : Level::LevelContentCheck::FindProblems())
        faults.push_back({ std::move(problem.file), std::move(problem.path), std::move(problem.reason) });
    return faults;
}

std::vector<Fault> FromStrings(const std::vector<Services::StringsDb::Problem>& problems)
{
    std::vector<Fault> faults;
    for (const auto& problem : problems) {
        std::string where
            = problem.locale.empty() ? "/" + problem.key : "/" + problem.key + " (" + problem.locale + ")";
        faults.push_back({ problem.file, where, problem.reason });
    }
    return faults;
}

std::vector<Fault> Strings()
{
    Services::StringsDb::DropInstance();
    const auto& strings = Services::StringsDb::Instance();
    auto faults = FromStrings(strings.FindMissing());
    for (auto& fault : FromStrings(strings.FindMissing(Services::StringKeys::CodeKeys())))
        faults.push_back(std::move(fault));
    Services::LocaleSettings::DropInstance();
    for (auto& fault : FromStrings(Services::LocaleSettings::Instance().FindProblems(strings)))
        faults.push_back(std::move(fault));
    // Keys named in content: the reminders' titles and bodies.
    Services::LocalNotificationsSettings::DropInstance();
    for (auto& fault : FromStrings(Services::LocalNotificationsSettings::Instance().FindProblems(strings)))
        faults.push_back(std::move(fault));
    return faults;
}

std::vector<Fault> Windows()
{
    // The window templates are built in a world of the validator's own, never shown.
    Engine::Headless host;
    std::vector<Fault> faults;
    for (auto& problem : Zembra::Main::Windows::WindowCatalogueCheck::FindProblems(host.world))
        faults.push_back({ std::move(problem.file), std::move(problem.path), std::move(problem.reason) });
    return faults;
}

std::vector<Fault> Sounds()
{
    Services::AudioDB::DropInstance();
    std::vector<Fault> faults;
    for (const auto& problem : Services::AudioDB::Instance().FindMissing())
        faults.push_back({ problem.file, problem.entry, problem.reason });
    return faults;
}

}

std::vector<CheckModule> CheckModules()
{
    return {
        { "levels", Levels, true },
        { "strings", Strings },
        { "sounds", Sounds },
        { "windows", Windows },
    };
}

}
