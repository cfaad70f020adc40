/*
 * Picks the locale at startup and keeps the saved choice in step with StringsManager, which does
 * the switching. Init takes the stored locale if the string table has it, and otherwise works from
 * the device language. After a switch by language the state is read back from the manager, because
 * the manager may have fallen back to the default locale.
 */
#include "services/MStrings.h"

#include "core/registry/WorldOwned.h"
#include "engine/World.h"
#include "services/LocaleSettings.h"
#include "services/StringsDb.h"

#include <algorithm>

namespace MyGame::Services {

namespace {

Language DeviceLanguage()
{
    // The core's world comes first; the current world serves when there is no core.
    Engine::World* world
        = Core::GameCore::Instance() ? &Core::GameCore::Instance()->GetWorld() : Engine::World::Current();
    if (!world)
        return { "Unknown" };
    return { world->GetPlatform().deviceLanguage.GetLanguage() };
}

// False only when the table was read and lacks the locale; a missing table shows keys in
// every locale, so it is no reason to forget the player's choice.
bool TableHas(const std::string& locale)
{
    const StringsDb& table = StringsDb::Instance();
    if (!table.IsLoaded())
        return true;
    const auto& locales = table.Locales();
    return std::find(locales.begin(), locales.end(), locale) != locales.end();
}

}

MStrings& MStrings::Instance()
{
    return Core::WorldOwned<MStrings>::Instance();
}

void MStrings::Init()
{
    Initialize();
    // A copy, because the state is overwritten before the warning below quotes the old locale.
    const std::string stored = State().CurrentLocale;
    if (stored.empty()) {
        ChangeLanguage(DeviceLanguage());
        return;
    }
    if (TableHas(stored)) {
        StringsManager::Instance().ChangeLanguage(stored);
        return;
    }
    Language device = DeviceLanguage();
    StringsManager& manager = StringsManager::Instance();
    manager.ChangeLanguage(device);
    // The device language can map to a locale that the table lacks as well; the default locale is
    // the last resort.
    if (!TableHas(manager.CurrentLocale().value_or(std::string())))
        manager.ChangeLanguage(LocaleSettings::Instance().DefaultLocale());
    State().CurrentLocale = manager.CurrentLocale().value_or(std::string());
    Engine::Log::Warning(
        Engine::Str("strings: the stored locale \"", stored, "\" is not a locale of the string table; \"",
            State().CurrentLocale, "\" was chosen from the device language (", device.name, ")"));
}

void MStrings::ChangeLanguage(const Language& language)
{
    std::optional<std::string> locale = LocaleSettings::Instance().GetLocale(language.name);
    // An unmapped language does not stop here: it goes on to the manager, which picks the default
    // locale. A match returns without notifying the listeners of OnLocaleChanged.
    if (locale && *locale == State().CurrentLocale)
        return;
    StringsManager& manager = StringsManager::Instance();
    manager.ChangeLanguage(language);
    State().CurrentLocale = manager.CurrentLocale().value_or(std::string());
}

void MStrings::ClearComponent()
{
    Core::WorldOwned<MStrings>::Drop();
}

}
