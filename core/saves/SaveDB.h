#pragma once
#include "core/saves/SaveRecord.h"
#include "engine/store/IKeyValueStore.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace MyGame::Core {

// How a record came out of the store.
enum class LoadResult {
    // The store has no record under the key: the first-run value stands.
    Absent,
    // Read; members the text lacks kept their first-run values.
    Loaded,
    // The text was unusable: the first-run value stands, one warning named the key and the
    // text was copied to the store's set-aside area before anything can overwrite it.
    Damaged,
};

template <class T> struct LoadedRecord {
    T record;
    LoadResult result = LoadResult::Absent;
};

// Each model's state record as one compact JSON text in the save store, under the
// model's name. The store and the saving switch belong to the current world. Writes reach the device only with
// WriteToDB, which flushes every record written since the last flush in one step.
class SaveDB {
public:
    SaveDB() = delete;

    // A stored text longer than this is not even parsed.
    static constexpr std::size_t MaxRecordBytes = 1 << 20;

    // Every later load and save goes to this store (the game's save file; a MemoryStore in
    // tests); null puts an empty in-memory store in its place. Until one is set, an
    // in-memory store stands in, after one warning.
    static Engine::IKeyValueStore& SetStore(std::unique_ptr<Engine::IKeyValueStore> store);
    static Engine::IKeyValueStore& GetStore();

    // True at start. While false, Save and WriteToDB do nothing; loads still read.
    static bool SaveEnabled();
    static void SetSaveEnabled(bool enabled);

    // The stored record laid over `base`, or `base` itself when the key is absent or its
    // text is damaged (not JSON, not an object, a member of the wrong type, too long). The
    // set-aside copy of a damaged text is made even while saving is off; it waits there
    // for the next flush, since a later save may replace the text.
    template <SaveRecordType T> static LoadedRecord<T> LoadOver(std::string_view componentName, T base)
    {
        std::optional<std::string> text = ReadText(componentName);
        if (!text)
            return { std::move(base), LoadResult::Absent };
        std::string problem;
        if (std::optional<Engine::Json> json = ParseText(*text, problem)) {
            T record = base;
            RecordFindings findings;
            SaveCodec<T>::Read(*json, record, findings, RecordPath {});
            if (!findings.IsFatal()) {
                if (!findings.kept.empty())
                    ReportKeptDefaults(componentName, *text, findings);
                return { std::move(record), LoadResult::Loaded };
            }
            problem = findings.fatal;
        }
        ReportDamaged(componentName, *text, problem);
        return { std::move(base), LoadResult::Damaged };
    }

    // The stored record (laid over the record's Default()), or nothing when the key is absent.
    template <SaveRecordType T> static std::optional<T> Load(std::string_view componentName)
    {
        LoadedRecord<T> loaded = LoadOver(componentName, DefaultRecord<T>());
        if (loaded.result == LoadResult::Absent)
            return std::nullopt;
        return std::move(loaded.record);
    }

    // Sets the key to the record's text, replacing any earlier text. Does not flush.
    template <SaveRecordType T> static void Save(std::string_view componentName, const T& data)
    {
        if (SaveEnabled())
            WriteText(componentName, RecordToText(data));
    }

    // Flushes the store. A failed flush has warned and keeps the writes for the next one.
    static void WriteToDB();

private:
    static std::optional<std::string> ReadText(std::string_view componentName);
    static std::optional<Engine::Json> ParseText(std::string_view text, std::string& problem);
    static void WriteText(std::string_view componentName, std::string text);
    static void ReportDamaged(std::string_view componentName, std::string_view text, std::string_view problem);
    static void ReportKeptDefaults(
        std::string_view componentName, std::string_view text, const RecordFindings& findings);
    static void SetAside(std::string_view componentName, std::string_view text);
};

}
