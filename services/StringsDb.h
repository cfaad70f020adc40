#pragma once
#include "core/settings/MySettingsAsset.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace MyGame::Services {

// The string table: for each key one text per locale. The resource "Strings"
// (assets/settings/Strings.json) lists the locales, {"locales": ["en", "ru", ...]}, and
// each locale's texts live in assets/strings/<locale>.json as one object of key → text,
// so a translator works on one file. A text may hold the placeholders {0}, {1} …; a
// literal brace is doubled.
//
// Bad data never stops loading: a missing or malformed locale file, a text that is not
// a string, a repeated key (the first one is kept) or a text that is no valid format
// text gives a warning naming the file and the entry. A missing text shows its key.
class StringsDb : public Core::MySettingsAsset<StringsDb> {
public:
    static constexpr const char* ResourceName = "Strings";

    struct Item {
        std::string LocaleKey;
        std::string Value;
    };
    struct StringData {
        std::string Id;
        std::vector<Item> Items;
    };

    // The current world's table. When the resource is missing the table is empty and the
    // log says once that "Strings" is null, so every lookup shows its key.
    static const StringsDb& Instance();

    void Load(const Engine::JsonReader& json);

    // True once the resource was read; false for the empty table of a missing resource.
    bool IsLoaded() const { return _loaded; }
    const std::vector<std::string>& Locales() const { return _locales; }
    const std::vector<StringData>& Strings() const { return _strings; }

    // The text of `key` in `locale`, or nullptr when there is none or it is empty.
    const std::string* Find(std::string_view key, std::string_view locale) const;
    // The text of `key` in `locale`; otherwise the warning
    // "No text with key <key> in locale <locale>" and the key itself.
    std::string GetString(const std::string& key, const std::string& locale) const;
    // Appends an entry with this id and no texts (for tools that build tables).
    StringData& AddString(std::string id);

    // Every key that some locale lacks or leaves empty, every text that is no valid format
    // text, and every text whose placeholders differ from those of the first locale; each
    // named by the locale's file and the key ("strings/ru.json", "/str_title").
    void FindMissing(Engine::ContentProblems& problems) const;
    // The keys of `keys` that some locale of the table has no text for; `why` ends each reason.
    void FindMissing(
        const std::vector<std::string>& keys, Engine::ContentProblems& problems, std::string_view why = {}) const;

    // The placeholder numbers a format text uses, ascending and without repeats; nothing
    // when the text has a lone brace or a placeholder that is not {number}.
    static std::optional<std::vector<int>> ReadPlaceholders(std::string_view text);
    static std::string LocaleFile(std::string_view locale) { return "strings/" + std::string(locale) + ".json"; }

private:
    void LoadLocale(const Engine::JsonReader& index, std::size_t entry, const std::string& locale);
    void AddText(const std::string& key, const std::string& locale, std::string value);
    void AddMissing(Engine::ContentProblems& problems, const std::string& key, std::string_view why = {}) const;

    std::vector<std::string> _locales;
    std::vector<StringData> _strings;
    std::unordered_map<std::string, std::size_t> _index;
    bool _loaded = false;
    mutable bool _reportedNull = false;
};

}
