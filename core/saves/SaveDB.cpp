/*
 * Carries record texts between the header's load and save templates and the current world's
 * key-value store. A load reads the text and parses it; when the text is unusable, or some of its
 * values gave way to defaults, the problem is logged and the text copied aside. A save only
 * replaces the text in the store, and a separate flush pushes it out. The store and the saving
 * switch sit in one settings object per world.
 */
#include "core/saves/SaveDB.h"

#include "engine/Log.h"
#include "engine/WorldServices.h"
#include "engine/store/MemoryStore.h"

namespace MyGame::Core {

namespace {

// The current world's store and switch.
struct SaveSettings {
    std::unique_ptr<Engine::IKeyValueStore> store;
    bool saveEnabled = true;
};

SaveSettings& Settings()
{
    return Engine::CurrentServices().Get<SaveSettings>();
}

}

Engine::IKeyValueStore& SaveDB::SetStore(std::unique_ptr<Engine::IKeyValueStore> store)
{
    Settings().store = store ? std::move(store) : std::make_unique<Engine::MemoryStore>();
    return *Settings().store;
}

Engine::IKeyValueStore& SaveDB::GetStore()
{
    auto& store = Settings().store;
    if (!store) {
        Engine::Log::Warning("SaveDB: no save store was set; progress is kept in memory for this run only");
        store = std::make_unique<Engine::MemoryStore>();
    }
    return *store;
}

bool SaveDB::SaveEnabled()
{
    return Settings().saveEnabled;
}

void SaveDB::SetSaveEnabled(bool enabled)
{
    Settings().saveEnabled = enabled;
}

void SaveDB::WriteToDB()
{
    if (SaveEnabled())
        (void)GetStore().Flush();
}

std::optional<std::string> SaveDB::ReadText(std::string_view componentName)
{
    return GetStore().Get(componentName);
}

std::optional<Engine::Json> SaveDB::ParseText(std::string_view text, std::string& problem)
{
    // The limit is 1 << 20, or 1048576 bytes; a text of exactly that length is still parsed.
    if (text.size() > MaxRecordBytes) {
        problem
            = Engine::Str("the text is ", text.size(), " bytes long, more than a record can be (", MaxRecordBytes, ")");
        return std::nullopt;
    }
    // The parser throws on malformed text; catching it here lets the load fall back to its base
    // record.
    try {
        return Engine::Json::parse(text.begin(), text.end());
    } catch (const Engine::Json::exception& error) {
        problem = Engine::Str("not valid JSON (", error.what(), ")");
        return std::nullopt;
    }
}

void SaveDB::WriteText(std::string_view componentName, std::string text)
{
    // Such a text would be refused by the next load; the last good one stays instead.
    if (text.size() > MaxRecordBytes) {
        Engine::Log::Warning(Engine::Str("save record \"", componentName, "\" is ", text.size(),
            " bytes long, more than a record can be (", MaxRecordBytes, "); the stored record was left as it was"));
        return;
    }
    GetStore().Set(componentName, text);
}

void SaveDB::ReportDamaged(std::string_view componentName, std::string_view text, std::string_view problem)
{
    Engine::Log::Warning(Engine::Str("save record \"", componentName, "\" is damaged: ", problem,
        "; the model starts from its defaults and the text is kept in the set-aside area"));
    SetAside(componentName, text);
}

// The next save writes the defaults over the unknown values, so the original text is copied aside
// even though the record loaded.
void SaveDB::ReportKeptDefaults(std::string_view componentName, std::string_view text, const RecordFindings& findings)
{
    std::string values;
    for (const std::string& kept : findings.kept)
        values += (values.empty() ? "" : "; ") + kept;
    Engine::Log::Warning(Engine::Str("save record \"", componentName, "\" has values the game does not know: ", values,
        "; the rest loaded and the text is kept in the set-aside area"));
    SetAside(componentName, text);
}

void SaveDB::SetAside(std::string_view componentName, std::string_view text)
{
    // A record that stays damaged across runs (no save in between) is kept once.
    Engine::IKeyValueStore& store = GetStore();
    // Key and text must both match: the same record damaged in another way gets its own copy.
    for (const Engine::AsideRecord& aside : store.AsideRecords())
        if (aside.key == componentName && aside.text == text)
            return;
    store.SetAside(componentName, text);
}

}
