#pragma once
#include "engine/Json.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace MyGame::Core {

// The stored text keeps the members in declaration order, which nlohmann::json (a sorted
// map) would not.
using OrderedJson = nlohmann::ordered_json;

// One persisted member of a record: its name in the stored text and the member it fills.
template <class Record, class Member>
struct SaveField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr SaveField<Record, Member> Field(const char* name, Member Record::*member)
{
    return { name, member };
}

// A persisted record lists its members once, in declaration order, and both directions
// follow that list:
//
//     struct SettingsState {
//         bool MusicEnabled = true;
//         bool SoundEnabled = true;
//         static constexpr auto Fields()
//         {
//             return std::tuple { Field("MusicEnabled", &SettingsState::MusicEnabled),
//                 Field("SoundEnabled", &SettingsState::SoundEnabled) };
//         }
//     };
//
// Members may be bool, whole numbers, floating numbers, std::string, enumerations (stored as
// their numbers), std::vector of any of these, and other records. An enumeration that lists
// its values with AllValues(E) (see ZembraUtilities) has stored numbers outside that list
// rejected; without it only the underlying type's range is checked.
template <class T>
concept SaveRecordType = std::is_class_v<T> && requires { T::Fields(); };

// The first-run value of a record or list element: its Default() where it has one.
template <class T>
T DefaultRecord()
{
    if constexpr (requires {
                      { T::Default() } -> std::convertible_to<T>;
                  })
        return T::Default();
    else
        return T {};
}

// Where a value sits in a record ("/Events/2/ID"). Built on the stack while reading
// descends and turned into text only for a message.
struct RecordPath {
    const RecordPath* parent = nullptr;
    // The member's name, or null for an element of a list.
    const char* member = nullptr;
    std::size_t index = 0;

    RecordPath Member(const char* name) const { return { this, name, 0 }; }
    RecordPath Element(std::size_t i) const { return { this, nullptr, i }; }
    std::string ToString() const;
};

// What reading one record ran into.
struct RecordIssues {
    // The first problem that makes the whole record unusable; empty while it reads.
    std::string fatal;
    // Values outside their enumeration that kept their defaults; the record is still used.
    std::vector<std::string> kept;

    bool IsFatal() const { return !fatal.empty(); }
    void Fatal(const RecordPath& path, std::string_view reason);
    void Kept(const RecordPath& path, std::string_view reason);
};

// How values of one type become JSON and back. A type with a stored form of its own
// specializes this; the rest follow the rules above.
//   Write(value, path) -> OrderedJson
//   Read(json, value, issues, path): `value` arrives holding its default and keeps it
//   unless `json` holds a usable value; a wrong type is reported through issues.Fatal.
template <class T>
struct SaveCodec;

namespace Detail {
// The text of a float that reads back as the same float, as a double JSON prints briefly.
double ShortestDouble(float value);
void WarnNonFinite(const RecordPath& path);
}

template <>
struct SaveCodec<bool> {
    static OrderedJson Write(bool value, const RecordPath&) { return value; }
    static void Read(const Engine::Json& json, bool& value, RecordIssues& issues, const RecordPath& path)
    {
        if (json.is_boolean())
            value = json.get<bool>();
        else
            issues.Fatal(path, "expected true or false");
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct SaveCodec<T> {
    static OrderedJson Write(T value, const RecordPath&) { return value; }
    static void Read(const Engine::Json& json, T& value, RecordIssues& issues, const RecordPath& path)
    {
        if (!json.is_number_integer()) {
            issues.Fatal(path, "expected a whole number");
            return;
        }
        // nlohmann keeps a non-negative number as unsigned and a negative one as signed.
        bool fits = false;
        if (json.is_number_unsigned())
            fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        else if constexpr (std::is_signed_v<T>)
            fits = json.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min())
                && json.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        if (!fits) {
            issues.Fatal(path,
                Engine::Str("expected a whole number from ", +std::numeric_limits<T>::min(), " to ",
                    +std::numeric_limits<T>::max(), ", got ", json.dump()));
            return;
        }
        value = json.get<T>();
    }
};

template <std::floating_point T>
struct SaveCodec<T> {
    static OrderedJson Write(T value, const RecordPath& path)
    {
        // JSON has no NaN or infinity (nlohmann would print null, which reads back as a
        // wrong type and would cost the whole record); 0 keeps the rest of it.
        if (!std::isfinite(value)) {
            Detail::WarnNonFinite(path);
            return 0.0;
        }
        if constexpr (std::is_same_v<T, float>)
            return Detail::ShortestDouble(value);
        else
            return static_cast<double>(value);
    }
    static void Read(const Engine::Json& json, T& value, RecordIssues& issues, const RecordPath& path)
    {
        if (!json.is_number()) {
            issues.Fatal(path, "expected a number");
            return;
        }
        double wide = json.get<double>();
        if (std::abs(wide) > static_cast<double>(std::numeric_limits<T>::max())) {
            issues.Fatal(path, Engine::Str("the number ", json.dump(), " is out of range"));
            return;
        }
        value = static_cast<T>(wide);
    }
};

template <>
struct SaveCodec<std::string> {
    static OrderedJson Write(const std::string& value, const RecordPath&) { return value; }
    static void Read(const Engine::Json& json, std::string& value, RecordIssues& issues, const RecordPath& path)
    {
        if (json.is_string())
            value = json.get<std::string>();
        else
            issues.Fatal(path, "expected a text");
    }
};

template <class E>
    requires std::is_enum_v<E>
struct SaveCodec<E> {
    using Number = std::underlying_type_t<E>;

    static OrderedJson Write(E value, const RecordPath&) { return static_cast<Number>(value); }
    static void Read(const Engine::Json& json, E& value, RecordIssues& issues, const RecordPath& path)
    {
        if (!json.is_number_integer()) {
            issues.Fatal(path, "expected a whole number");
            return;
        }
        // A number the game does not know is one bad value, not a damaged record.
        RecordIssues range;
        Number number {};
        SaveCodec<Number>::Read(json, number, range, path);
        if (range.IsFatal() || !IsKnown(static_cast<E>(number))) {
            issues.Kept(path, Engine::Str("no such value ", json.dump(), "; kept ", +static_cast<Number>(value)));
            return;
        }
        value = static_cast<E>(number);
    }

private:
    static bool IsKnown(E candidate)
    {
        if constexpr (requires { AllValues(E {}); }) {
            for (E known : AllValues(E {}))
                if (known == candidate)
                    return true;
            return false;
        } else {
            return true;
        }
    }
};

template <class Item>
struct SaveCodec<std::vector<Item>> {
    static OrderedJson Write(const std::vector<Item>& items, const RecordPath& path)
    {
        OrderedJson list = OrderedJson::array();
        std::size_t i = 0;
        for (const auto& item : items) {
            list.push_back(SaveCodec<Item>::Write(item, path.Element(i)));
            ++i;
        }
        return list;
    }
    static void Read(const Engine::Json& json, std::vector<Item>& items, RecordIssues& issues, const RecordPath& path)
    {
        if (!json.is_array()) {
            issues.Fatal(path, "expected a list");
            return;
        }
        std::vector<Item> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            Item item = DefaultRecord<Item>();
            SaveCodec<Item>::Read(json[i], item, issues, path.Element(i));
            if (issues.IsFatal())
                return;
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }
};

template <SaveRecordType Record>
struct SaveCodec<Record> {
    static OrderedJson Write(const Record& record, const RecordPath& path)
    {
        OrderedJson object = OrderedJson::object();
        std::apply(
            [&](const auto&... fields) {
                ((object[fields.name] = WriteMember(record.*(fields.member), path.Member(fields.name))), ...);
            },
            Record::Fields());
        return object;
    }
    // Members the text lacks keep the values `record` arrived with; unknown members are
    // ignored (a member the record no longer has).
    static void Read(const Engine::Json& json, Record& record, RecordIssues& issues, const RecordPath& path)
    {
        if (!json.is_object()) {
            issues.Fatal(path, "expected an object");
            return;
        }
        std::apply([&](const auto&... fields) { (ReadMember(json, record.*(fields.member), fields.name, issues, path) && ...); },
            Record::Fields());
    }

private:
    template <class Member>
    static OrderedJson WriteMember(const Member& value, const RecordPath& path)
    {
        return SaveCodec<Member>::Write(value, path);
    }
    // False once the record is beyond use, which ends the walk.
    template <class Member>
    static bool ReadMember(
        const Engine::Json& json, Member& value, const char* name, RecordIssues& issues, const RecordPath& path)
    {
        auto found = json.find(name);
        if (found != json.end())
            SaveCodec<Member>::Read(*found, value, issues, path.Member(name));
        return !issues.IsFatal();
    }
};

// The compact stored text of a record. Bytes of a text member that are not UTF-8 become
// U+FFFD, since JSON text cannot hold them.
template <SaveRecordType Record>
std::string RecordToText(const Record& record)
{
    return SaveCodec<Record>::Write(record, RecordPath {}).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}
