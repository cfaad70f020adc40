#include "services/LocaleSettings.h"

#include <algorithm>

namespace MyGame::Services {

void LocaleSettings::Load(const Engine::JsonReader& json)
{
    json.CheckKnown({ "defaultLocale", "items" });
    json.Read("defaultLocale", _defaultLocale);
    if (_defaultLocale.empty()) {
        json.Warn("defaultLocale", "empty; \"en\" is used");
        _defaultLocale = "en";
    }
    for (const Engine::JsonReader& entry : json.Array("items")) {
        entry.CheckKnown({ "language", "locale" });
        Item item;
        entry.Read("language", item.language);
        entry.Read("locale", item.locale);
        if (item.language.empty() || item.locale.empty()) {
            Engine::Log::Warning(
                Engine::Str(entry.File(), ": ", entry.Path(), ": needs a language and a locale; entry skipped"));
            continue;
        }
        if (GetLocale(item.language)) {
            Engine::Log::Warning(Engine::Str(
                entry.File(), ": ", entry.Path(), ": language ", item.language, " is mapped already; entry skipped"));
            continue;
        }
        _items.push_back(std::move(item));
    }
}

std::optional<std::string> LocaleSettings::GetLocale(std::string_view language) const
{
    for (const Item& item : _items) {
        if (item.language == language)
            return item.locale;
    }
    return std::nullopt;
}

std::vector<std::string> LocaleSettings::Locales() const
{
    std::vector<std::string> locales = { _defaultLocale };
    for (const Item& item : _items) {
        if (std::find(locales.begin(), locales.end(), item.locale) == locales.end())
            locales.push_back(item.locale);
    }
    return locales;
}

std::vector<StringsDb::Problem> LocaleSettings::FindProblems(const StringsDb& strings) const
{
    std::vector<StringsDb::Problem> problems;
    const auto& known = strings.Locales();
    for (const std::string& locale : Locales()) {
        if (std::find(known.begin(), known.end(), locale) == known.end())
            problems.push_back({ Engine::Resources::SettingsFile(ResourceName), "", locale,
                "locale " + locale + " is not a locale of the string table" });
    }
    return problems;
}

}
