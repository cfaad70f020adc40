/*
 * Parses JSON text and reads typed fields out of it, reporting faults to a ContentProblems list
 * instead of throwing. Loading a file ends in ParseJson, and a JsonReader then wraps one object
 * together with its file name and path. The Read overloads leave the field as it was when the key
 * is missing or has the wrong type, so callers fill in their defaults first. Child and Array hand
 * out readers for nested objects that carry the longer path, which lets a deep fault name its
 * exact place.
 */
#include "engine/Json.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// A single static object, so the returned reference stays valid however long it is kept.
const Json& EmptyObject()
{
    static const Json empty = Json::object();
    return empty;
}
}

std::optional<Json> ParseJson(std::string_view text, std::string_view source, ContentProblems& problems)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // The empty path marks a fault of the file as a whole rather than of one key.
        problems.Add(std::string(source), "", Str("not valid JSON (", error.what(), ")"));
        return std::nullopt;
    }
}

std::optional<Json> LoadJsonFile(const std::string& path, ContentProblems& problems)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.Add(path, "", "file not found");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), path, problems);
}

std::optional<Json> ParseJson(std::string_view text, std::string_view source)
{
    ContentProblems logged(ContentProblems::Report::ToWarningLog);
    return ParseJson(text, source, logged);
}

std::optional<Json> LoadJsonFile(const std::string& path)
{
    ContentProblems logged(ContentProblems::Report::ToWarningLog);
    return LoadJsonFile(path, logged);
}

JsonReader::JsonReader(const Json& object, std::string file, ContentProblems& problems, std::string path)
    : _object(object.is_object() ? object : EmptyObject())
    , _file(std::move(file))
    , _path(std::move(path))
    , _problems(problems)
{
    // Null is accepted silently and read as an object without keys; other non-objects are
    // reported, then read the same way.
    if (!object.is_object() && !object.is_null())
        _problems.Add(_file, _path.empty() ? "/" : _path, "expected an object");
}

bool JsonReader::IsObject() const
{
    return _object.is_object();
}

bool JsonReader::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

// A key that holds null counts as present, so Has is true for it and the Read overloads report a
// wrong type.
const Json* JsonReader::Find(std::string_view key) const
{
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

// The top object has an empty path, so its key "levels" becomes "/levels"; under "/levels/3" the
// key "CountCards" becomes "/levels/3/CountCards".
std::string JsonReader::PathOf(std::string_view key) const
{
    return Str(_path, "/", key);
}

void JsonReader::Warn(std::string_view key, std::string_view reason) const
{
    _problems.Add(_file, PathOf(key), std::string(reason));
}

void JsonReader::WarnAt(std::string path, std::string reason) const
{
    _problems.Add(_file, std::move(path), std::move(reason));
}

// Returns false in every case, so a Read can report and fail in one statement.
bool JsonReader::WrongType(std::string_view key, const char* expected) const
{
    Warn(key, Str("expected ", expected, "; kept the default"));
    return false;
}

// As in the other overloads, true means nothing was wrong, not that a value was found: a missing
// key also gives true. Use Has to tell the two apart.
bool JsonReader::Read(std::string_view key, bool& field) const
{
    const Json* value = Find(key);
    if (!value)
        return true;
    if (!value->is_boolean())
        return WrongType(key, "true or false");
    field = value->get<bool>();
    return true;
}

bool JsonReader::Read(std::string_view key, int& field) const
{
    // Starts from the current field, so a missing key writes the same value back. 3000000000
    // passes the 64-bit read but exceeds 2147483647 and is refused here.
    std::int64_t wide = field;
    if (!Read(key, wide))
        return false;
    if (wide < INT32_MIN || wide > INT32_MAX)
        return WrongType(key, "a 32-bit whole number");
    field = static_cast<int>(wide);
    return true;
}

bool JsonReader::Read(std::string_view key, std::int64_t& field) const
{
    const Json* value = Find(key);
    if (!value)
        return true;
    if (value->is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned, so 9223372036854775808 arrives
        // intact and would turn negative in the conversion below. A number written as 1.0 is a
        // float and is refused as not whole.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return WrongType(key, "a 64-bit whole number");
        field = value->get<std::int64_t>();
        return true;
    }
    return WrongType(key, "a whole number");
}

bool JsonReader::Read(std::string_view key, double& field) const
{
    const Json* value = Find(key);
    if (!value)
        return true;
    // Whole numbers pass too, so 2 and 2.0 read alike.
    if (!value->is_number())
        return WrongType(key, "a number");
    field = value->get<double>();
    return true;
}

bool JsonReader::Read(std::string_view key, float& field) const
{
    double wide = field;
    if (!Read(key, wide))
        return false;
    field = static_cast<float>(wide);
    return true;
}

bool JsonReader::Read(std::string_view key, std::string& field) const
{
    const Json* value = Find(key);
    if (!value)
        return true;
    if (!value->is_string())
        return WrongType(key, "a text");
    field = value->get<std::string>();
    return true;
}

bool JsonReader::Read(std::string_view key, std::vector<std::string>& field) const
{
    const Json* value = Find(key);
    if (!value)
        return true;
    if (!value->is_array())
        return WrongType(key, "an array of texts");
    // Collected apart from the field, so one bad entry leaves the whole default list in place
    // rather than half of a new one.
    std::vector<std::string> items;
    for (const auto& item : *value) {
        if (!item.is_string())
            return WrongType(key, "an array of texts");
        items.push_back(item.get<std::string>());
    }
    field = std::move(items);
    return true;
}

bool JsonReader::Read(std::string_view key, std::vector<int>& field) const
{
    const Json* value = Find(key);
    if (!value)
        return true;
    if (!value->is_array())
        return WrongType(key, "an array of whole numbers");
    std::vector<int> items;
    for (const auto& item : *value) {
        if (!item.is_number_integer())
            return WrongType(key, "an array of whole numbers");
        items.push_back(item.get<int>());
    }
    field = std::move(items);
    return true;
}

// Gives a usable reader in every case: a missing or mistyped child becomes an empty object, whose
// reads then keep their defaults. Only the mistyped one is reported.
JsonReader JsonReader::Child(std::string_view key) const
{
    const Json* value = Find(key);
    if (value && !value->is_object()) {
        Warn(key, "expected an object; kept the defaults");
        return At(EmptyObject(), PathOf(key));
    }
    return At(value ? *value : EmptyObject(), PathOf(key));
}

std::vector<JsonReader> JsonReader::Array(std::string_view key) const
{
    std::vector<JsonReader> items;
    const Json* value = Find(key);
    if (!value)
        return items;
    if (!value->is_array()) {
        Warn(key, "expected an array; kept the default");
        return items;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        if (!item.is_object()) {
            Warn(Str(key, "/", i), "expected an object; entry skipped");
            continue;
        }
        // The path uses the index in the file, not in the result. With an object, a number and an
        // object under "levels", the two readers are at /levels/0 and /levels/2, and the warning
        // names /levels/1.
        items.push_back(At(item, Str(PathOf(key), "/", i)));
    }
    return items;
}

// Looks only at this object's own keys; nested objects need a call on their own readers.
void JsonReader::CheckKnown(std::initializer_list<std::string_view> known) const
{
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        bool found = false;
        for (auto name : known)
            found = found || name == it.key();
        if (!found)
            Warn(it.key(), "unknown key, skipped");
    }
}

}
