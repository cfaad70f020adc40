#pragma once
#include "core/settings/MySettingsAsset.h"
#include "services/StringsDb.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Services {

// Maps the device's language to a locale of the string table, with the locale to use
// for any other language (resource "LocaleSettings"):
//
//     {"defaultLocale": "en", "items": [{"language": "Russian", "locale": "ru"}, ...]}
//
// `language` is the device language as the platform layer names it (English names:
// "English", "Russian", ...). Entries without both fields are skipped with a warning;
// of two entries for one language the first counts.
class LocaleSettings : public Core::MySettingsAsset<LocaleSettings> {
public:
    static constexpr const char* ResourceName = "LocaleSettings";

    struct Item {
        std::string language;
        std::string locale;
    };

    void Load(const Engine::JsonReader& json);

    const std::string& DefaultLocale() const { return _defaultLocale; }
    const std::vector<Item>& Items() const { return _items; }
    // The locale of the first entry for `language`, or nothing when it has none.
    std::optional<std::string> GetLocale(std::string_view language) const;
    // The default locale and every locale an entry names, each once, in that order.
    std::vector<std::string> Locales() const;

    // Locales named here that the string table does not have.
    void FindProblems(const StringsDb& strings, Engine::ContentProblems& problems) const;

private:
    std::string _defaultLocale = "en";
    std::vector<Item> _items;
    // Where each item was read ("/items/1"), for the problems that name it.
    std::vector<std::string> _entries;
};

}
