#pragma once
#include "engine/ContentProblem.h"
#include "engine/Log.h"

// Only the declarations: a header that names Json needs no more, and the full library
// (<nlohmann/json.hpp>) goes into the sources that build or inspect values.
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

using Json = nlohmann::json;

// Parses text without throwing; on failure reports "<source>: not valid JSON (...)" and returns nothing.
std::optional<Json> ParseJson(std::string_view text, std::string_view source, ContentProblems& problems);
// Reads and parses a file; a missing file is reported as such.
std::optional<Json> LoadJsonFile(const std::string& path, ContentProblems& problems);
// The same, with what goes wrong written to the warning log.
std::optional<Json> ParseJson(std::string_view text, std::string_view source);
std::optional<Json> LoadJsonFile(const std::string& path);

// Reads the fields of one JSON object into a record, keeping each field's default when
// the key is missing and reporting "<file>: <path>/<key>: expected <type>, ..." when the
// value has the wrong type. Unknown keys are reported by CheckKnown. What it finds goes
// to the problems it was given, and so does what the readers of its children find.
class JsonReader {
public:
    JsonReader(const Json& object, std::string file, ContentProblems& problems, std::string path = "");

    bool IsObject() const;
    bool Has(std::string_view key) const;
    const Json* Find(std::string_view key) const;
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    std::string PathOf(std::string_view key) const;
    ContentProblems& Problems() const { return _problems; }
    // A reader of another value of the same file, at `path`.
    JsonReader At(const Json& object, std::string path) const
    {
        return JsonReader(object, _file, _problems, std::move(path));
    }

    // Fills `field` from `key`; returns false (and warns) only when the key is present with a wrong type.
    bool Read(std::string_view key, bool& field) const;
    bool Read(std::string_view key, int& field) const;
    bool Read(std::string_view key, std::int64_t& field) const;
    bool Read(std::string_view key, float& field) const;
    bool Read(std::string_view key, double& field) const;
    bool Read(std::string_view key, std::string& field) const;
    bool Read(std::string_view key, std::vector<std::string>& field) const;
    bool Read(std::string_view key, std::vector<int>& field) const;
    // Enumerations stored as numbers: out-of-range values keep the default with a warning.
    template <class E>
    requires std::is_enum_v<E>
    bool ReadEnum(std::string_view key, E& field, int count) const
    {
        int value = static_cast<int>(field);
        if (!Read(key, value))
            return false;
        if (value < 0 || value >= count) {
            Warn(key, Str("expected a value from 0 to ", count - 1, ", got ", value, "; kept the default"));
            return false;
        }
        field = static_cast<E>(value);
        return true;
    }

    // A reader for a nested object (an empty reader when the key is missing or not an object).
    JsonReader Child(std::string_view key) const;
    // Readers for the objects of an array member; non-object entries are warned about and skipped.
    std::vector<JsonReader> Array(std::string_view key) const;
    // The raw value of a member, or nullptr.
    const Json& Object() const { return _object; }

    void Warn(std::string_view key, std::string_view reason) const;
    // A problem at any place of the file ("/levels/3").
    void WarnAt(std::string path, std::string reason) const;
    // Warns about every member not in `known`.
    void CheckKnown(std::initializer_list<std::string_view> known) const;

private:
    bool WrongType(std::string_view key, const char* expected) const;

    const Json& _object;
    std::string _file;
    std::string _path;
    ContentProblems& _problems;
};

}
