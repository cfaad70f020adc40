/*
 * Builds the string table from one index and one JSON file per locale, answers lookups, and checks
 * the texts for gaps. Load accepts locale codes and LoadLocale adds each file's texts, merging the
 * locales of a key into one entry. _strings holds the entries and _index maps a key to its
 * position there, so both must grow together. Loading reports bad data and carries on; FindMissing
 * later compares the locales with each other.
 */
#include "services/StringsDb.h"

#include "services/TextFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace MyGame::Services {

namespace {

// Locale codes become file names, so they are kept to plain letters, digits, '-' and '_'.
bool IsLocaleCode(std::string_view code)
{
    // The length must be 1 to 16. "pt-BR" passes, while "../en" fails on '.' and '/', so a code
    // cannot lead out of the strings folder.
    if (code.empty() || code.size() > 16)
        return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Writes the numbers 0 and 2 as "{0} {2}" for the mismatch report.
std::string PlaceholderList(const std::vector<int>& numbers)
{
    if (numbers.empty())
        return "none";
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "{" : " {") + std::to_string(n) + "}";
    return text;
}

}

const StringsDb& StringsDb::Instance()
{
    const StringsDb& db = MySettingsAsset::Instance();
    if (!db._loaded && !db._reportedNull) {
        // The flag is mutable because the table is const here; it limits the warning to one for
        // each table.
        db._reportedNull = true;
        Engine::Log::Warning(Engine::Str("StringsDb: resource ", ResourceName, " is null (",
            Engine::Resources::SettingsFile(ResourceName), " missing or unreadable); every text shows its key"));
    }
    return db;
}

void StringsDb::Load(const Engine::JsonReader& json)
{
    // Set before anything is read, so a table without a single usable locale still counts as
    // loaded.
    _loaded = true;
    json.CheckKnown({ "locales" });
    std::vector<std::string> locales;
    json.Read("locales", locales);
    // The index counts skipped entries too, so a warning names the position as written in the
    // file.
    for (std::size_t i = 0; i < locales.size(); ++i) {
        const std::string& locale = locales[i];
        std::string entry = Engine::Str("locales/", i);
        if (!IsLocaleCode(locale)) {
            json.Warn(entry, Engine::Str("\"", locale, "\" is no locale code (letters, digits, '-' or '_'); skipped"));
            continue;
        }
        if (std::find(_locales.begin(), _locales.end(), locale) != _locales.end()) {
            json.Warn(entry, Engine::Str("locale ", locale, " is listed twice; skipped"));
            continue;
        }
        // Listed before its file is read: a locale whose file is missing stays in the list, and
        // FindMissing then reports every key for it.
        _locales.push_back(locale);
        LoadLocale(json, i, locale);
    }
}

void StringsDb::LoadLocale(const Engine::JsonReader& index, std::size_t entry, const std::string& locale)
{
    std::string file = LocaleFile(locale);
    Engine::ContentProblems& problems = index.Problems();
    std::ifstream in(Engine::Resources::PathOf(file), std::ios::binary);
    if (!in) {
        index.Warn(Engine::Str("locales/", entry), Engine::Str(file, " not found; locale ", locale, " has no texts"));
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // The parser keeps the last of two equal keys; the table keeps the first, as its
    // lookup would, and says which one it dropped.
    std::set<std::string> seen;
    // Depth 1 is the top-level object, so equal keys inside nested values are not taken for
    // repeats. Returning false drops the key with its value: of {"a": "1", "a": "2"} the text "1"
    // stays.
    auto dropRepeats = [&](int depth, Engine::Json::parse_event_t event, Engine::Json& parsed) {
        if (event != Engine::Json::parse_event_t::key || depth != 1)
            return true;
        std::string key = parsed.get<std::string>();
        if (seen.insert(key).second)
            return true;
        problems.Add(file, "/" + key, "key repeated; the first text is kept");
        return false;
    };
    Engine::Json json;
    // A parse error costs only this locale its texts; the other locales still load.
    try {
        json = Engine::Json::parse(text.str(), dropRepeats);
    } catch (const Engine::Json::exception& error) {
        problems.Add(file, "", Engine::Str("not valid JSON (", error.what(), "); locale ", locale, " has no texts"));
        return;
    }
    if (!json.is_object()) {
        problems.Add(
            file, "", Engine::Str("expected an object of key and text pairs; locale ", locale, " has no texts"));
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty()) {
            problems.Add(file, "", "empty key; entry skipped");
            continue;
        }
        if (!it->is_string()) {
            problems.Add(file, "/" + key, "expected a text; entry skipped");
            continue;
        }
        std::string value = it->get<std::string>();
        // A malformed text is reported but still added, so it can be shown as written.
        if (!ReadPlaceholders(value))
            problems.Add(
                file, "/" + key, "not a valid format text (placeholders are {number}, a literal brace is doubled)");
        AddText(key, locale, std::move(value));
    }
}

void StringsDb::AddText(const std::string& key, const std::string& locale, std::string value)
{
    auto found = _index.find(key);
    StringData& data = found == _index.end() ? AddString(key) : _strings[found->second];
    // Locales are unique and repeated keys are dropped, so loading gives an entry at most one item
    // per locale.
    data.Items.push_back({ locale, std::move(value) });
}

StringsDb::StringData& StringsDb::AddString(std::string id)
{
    // The index is filled first, while size() is still the position of the new entry and id has
    // not been moved from. Positions are stored because growth of the vector would invalidate
    // pointers; for the same reason the returned reference lasts only until the next AddString.
    // The id must be new, which AddText checks beforehand.
    _index.emplace(id, _strings.size());
    _strings.push_back({ std::move(id), {} });
    return _strings.back();
}

const std::string* StringsDb::Find(std::string_view key, std::string_view locale) const
{
    auto found = _index.find(std::string(key));
    if (found == _index.end())
        return nullptr;
    for (const Item& item : _strings[found->second].Items) {
        // An empty text counts as missing, so GetString shows the key instead of a blank.
        if (item.LocaleKey == locale)
            return item.Value.empty() ? nullptr : &item.Value;
    }
    return nullptr;
}

std::string StringsDb::GetString(const std::string& key, const std::string& locale) const
{
    if (const std::string* text = Find(key, locale))
        return *text;
    Engine::Log::Warning("No text with key " + key + " in locale " + locale);
    return key;
}

void StringsDb::AddMissing(Engine::ContentProblems& problems, const std::string& key, std::string_view why) const
{
    for (const std::string& locale : _locales) {
        // The reason separates a key that lacks a text in this locale from one the table does not
        // know at all; why is appended to either.
        if (!Find(key, locale))
            problems.Add(LocaleFile(locale), "/" + key,
                Engine::Str(_index.contains(key) ? "no text" : "key not in the table", why));
    }
}

void StringsDb::FindMissing(Engine::ContentProblems& problems) const
{
    for (const StringData& data : _strings) {
        AddMissing(problems, data.Id);
        // The reference is the first locale with a valid text. If the first locale's text is
        // malformed, the next valid one takes its place.
        std::optional<std::vector<int>> reference;
        std::string referenceLocale;
        for (const std::string& locale : _locales) {
            const std::string* text = Find(data.Id, locale);
            // AddMissing has already reported this gap.
            if (!text)
                continue;
            auto placeholders = ReadPlaceholders(*text);
            if (!placeholders) {
                problems.Add(LocaleFile(locale), "/" + data.Id, "not a valid format text");
                continue;
            }
            if (!reference) {
                reference = placeholders;
                // Lists are compared sorted and without repeats, so "{1} of {0}" matches
                // "{0}/{1}", but "{0}" does not.
                referenceLocale = locale;
            } else if (*placeholders != *reference) {
                problems.Add(LocaleFile(locale), "/" + data.Id,
                    Engine::Str("placeholders ", PlaceholderList(*placeholders), " differ from ",
                        PlaceholderList(*reference), " in ", referenceLocale));
            }
        }
    }
}

void StringsDb::FindMissing(
    const std::vector<std::string>& keys, Engine::ContentProblems& problems, std::string_view why) const
{
    for (const std::string& key : keys)
        AddMissing(problems, key, why);
}

std::optional<std::vector<int>> StringsDb::ReadPlaceholders(std::string_view text)
{
    std::vector<int> numbers;
    bool valid = ScanFormatText(
        text, 3, [](char) {},
        [&](std::size_t number) {
            numbers.push_back(static_cast<int>(number));
            return true;
        });
    if (!valid)
        return std::nullopt;
    // Sorting comes first because std::unique removes only neighbouring repeats: "{1} {0} {1}"
    // gives 1, 0, 1, then 0, 1, 1, then 0, 1. A text without placeholders gives an empty list, not
    // nullopt.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}
