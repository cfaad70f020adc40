#pragma once
#include "engine/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace MyGame::Services {

// A device language as the platform names it ("German"), kept apart from locale codes
// ("de") so the two ChangeLanguage calls cannot be mixed up.
struct Language {
    std::string name;
};

// The world's text lookup: holds the current locale, answers lookups by key and
// announces a change of locale. The locale is none until the strings model chooses one at
// the core's start; lookups before that show their keys.
class StringsManager {
public:
    // The current world's manager, made empty on first use.
    static StringsManager& Instance();

    // The text of `key` in the current locale, unformatted. A missing text warns
    // "No text with key <key> in locale <locale>" and gives the key.
    static std::string Get(const std::string& key);
    // The text of `key` formatted: with one empty argument when `args` is none, with
    // `args` when it has elements, unformatted when it is an empty list. A text that does
    // not format with those arguments warns and is shown as written.
    static std::string Get(const std::string& key, const std::optional<std::vector<std::string>>& args);

    // An empty locale becomes LocaleSettings' default; then raises OnLocaleChanged.
    void ChangeLanguage(const std::string& locale);
    // The locale LocaleSettings maps the language to, else the default locale.
    void ChangeLanguage(const Language& language);

    const std::optional<std::string>& CurrentLocale() const { return _currentLocale; }

    Engine::Event<> OnLocaleChanged;

private:
    std::optional<std::string> _currentLocale;
};

}
