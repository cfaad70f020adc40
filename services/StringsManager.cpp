/*
 * Holds the current locale and turns keys into shown text. Lookups go to StringsDb with that
 * locale, and arguments are then put into the placeholders. Both ChangeLanguage overloads end in
 * the one taking a locale code, which stores it and notifies listeners.
 */
#include "services/StringsManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "services/LocaleSettings.h"
#include "services/StringsDb.h"
#include "services/TextFormat.h"

namespace MyGame::Services {

StringsManager& StringsManager::Instance()
{
    return Engine::World::CurrentServices().Get<StringsManager>();
}

std::string StringsManager::Get(const std::string& key)
{
    const auto& locale = Instance()._currentLocale;
    return StringsDb::Instance().GetString(key, locale.value_or(std::string()));
}

std::string StringsManager::Get(const std::string& key, const std::optional<std::vector<std::string>>& args)
{
    std::string text = Get(key);
    // An empty list skips formatting, so "{0}" stays visible, while no list at all formats with
    // one empty argument.
    if (args && args->empty())
        return text;
    const std::vector<std::string> oneEmpty { std::string() };
    const std::vector<std::string>& used = args ? *args : oneEmpty;
    if (std::optional<std::string> formatted = FormatText(text, used))
        return *formatted;
    Engine::Log::Warning(Engine::Str("Text of key ", key, " does not format with ", used.size(),
        used.size() == 1 ? " argument" : " arguments",
        " (placeholders are {number}, a literal brace is doubled); shown as written"));
    return text;
}

void StringsManager::ChangeLanguage(const std::string& locale)
{
    // Stored before the signal, so listeners that fetch texts already get the new locale.
    _currentLocale = locale.empty() ? LocaleSettings::Instance().DefaultLocale() : locale;
    OnLocaleChanged.Emit();
}

void StringsManager::ChangeLanguage(const Language& language)
{
    // An unmapped language becomes an empty code, which the other overload replaces with the
    // default locale.
    ChangeLanguage(LocaleSettings::Instance().GetLocale(language.name).value_or(std::string()));
}

}
