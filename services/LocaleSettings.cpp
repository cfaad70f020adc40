/*
 * Reads the language-to-locale table, answers lookups in it and compares its locales with those of
 * the string table. Load keeps the first complete entry for each language and records its path at
 * the same index, so FindProblems can name the entry that brought in an unknown locale.
 */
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
            entry.WarnAt(entry.Path(), "needs a language and a locale; entry skipped");
            continue;
        }
        // The lookup sees only entries kept so far, so one skipped for a missing field does not
        // claim its language.
        if (GetLocale(item.language)) {
            entry.WarnAt(entry.Path(), Engine::Str("language ", item.language, " is mapped already; entry skipped"));
            continue;
        }
        _items.push_back(std::move(item));
        _entries.push_back(entry.Path());
    }
}

std::optional<std::string> LocaleSettings::GetLocale(std::string_view language) const
{
    for (const Item& item : _items) {
        // The comparison is exact: "russian" does not find "Russian".
        if (item.language == language)
            return item.locale;
    }
    return std::nullopt;
}

std::vector<std::string> LocaleSettings::Locales() const
{
    // The default comes first even when no item names it: default "en" with items for "ru", "en"
    // and "ru" gives "en", "ru".
    std::vector<std::string> locales = { _defaultLocale };
    for (const Item& item : _items) {
        if (std::find(locales.begin(), locales.end(), item.locale) == locales.end())
            locales.push_back(item.locale);
    }
    return locales;
}

void LocaleSettings::FindProblems(const StringsDb& strings, Engine::ContentProblems& problems) const
{
    const auto& known = strings.Locales();
    for (const std::string& locale : Locales()) {
        if (std::find(known.begin(), known.end(), locale) != known.end())
            continue;
        std::string path = "/defaultLocale";
        // The default locale skips this search and is reported at "/defaultLocale", even when an
        // item names it too. Another locale is reported at the first item that uses it, such as
        // "/items/1/locale".
        for (std::size_t i = 0; locale != _defaultLocale && i < _items.size(); ++i)
            if (_items[i].locale == locale) {
                path = i < _entries.size() ? _entries[i] + "/locale" : "/items";
                break;
            }
        problems.Add(Engine::Resources::SettingsFile(ResourceName), path,
            "locale " + locale + " is not a locale of the string table");
    }
}

}
