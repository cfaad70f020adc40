#pragma once
#include "core/saves/Fields.h"
#include "engine/Json.h"

// The codecs below read parsed values in the header, so records need the whole library.
#include <nlohmann/json.hpp>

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
// their numbers), std::vector of any of these, and other records. A number outside its
// field's Bound makes the whole record unusable, so it falls back to its default. An enumeration that lists
// its values with AllValues(E) (see ZembraUtilities) has stored numbers outside that list
// rejected; without it only the underlying type's range is checked.
template <class T>
concept SaveRecordType = std::is_class_v<T> && requires
{
    T::Fields();
};

// A record may declare `static constexpr bool NullsKeepDefaults = true;`: a member stored
// as null then keeps its default, and a null entry of a list of such records is dropped,
// each reported as a kept default instead of making the whole record unusable.
template <class T> constexpr bool NullsKeepDefaults()
{
    if constexpr (requires { T::NullsKeepDefaults; })
        return T::NullsKeepDefaults;
    else
        return false;
}

// The first-run value of a record or list element: its Default() where it has one.
template <class T> T DefaultRecord()
{
    if constexpr (requires {
                      {
                          T::Default()
                          } -> std::convertible_to<T>;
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
struct RecordFindings {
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
//   Write(value, out, path): appends the value's compact JSON text to `out`.
//   Read(json, value, findings, path): `value` arrives holding its default and keeps it
//   unless `json` holds a usable value; a wrong type is reported through findings.Fatal.
template <class T> struct SaveCodec;

namespace Detail {
// Appends a JSON string. Bytes that are not UTF-8 become U+FFFD, since JSON text cannot
// hold them.
void AppendText(std::string_view text, std::string& out);
void AppendWhole(std::int64_t value, std::string& out);
void AppendWhole(std::uint64_t value, std::string& out);
// The shortest text that reads back as the same number. JSON has no NaN or infinity
// (nlohmann would print null, which reads back as a wrong type and would cost the whole
// record), so those are written as 0 with a warning naming the member.
void AppendNumber(double value, std::string& out, const RecordPath& path);
void AppendNumber(float value, std::string& out, const RecordPath& path);
}

template <> struct SaveCodec<bool> {
    static void Write(bool value, std::string& out, const RecordPath&) { out += value ? "true" : "false"; }
    static void Read(const Engine::Json& json, bool& value, RecordFindings& findings, const RecordPath& path)
    {
        if (json.is_boolean())
            value = json.get<bool>();
        else
            findings.Fatal(path, "expected true or false");
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct SaveCodec<T> {
    static void Write(T value, std::string& out, const RecordPath&)
    {
        if constexpr (std::is_signed_v<T>)
            Detail::AppendWhole(static_cast<std::int64_t>(value), out);
        else
            Detail::AppendWhole(static_cast<std::uint64_t>(value), out);
    }
    static void Read(const Engine::Json& json, T& value, RecordFindings& findings, const RecordPath& path)
    {
        if (!json.is_number_integer()) {
            findings.Fatal(path, "expected a whole number");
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
            findings.Fatal(path,
                Engine::Str("expected a whole number from ", +std::numeric_limits<T>::min(), " to ",
                    +std::numeric_limits<T>::max(), ", got ", json.dump()));
            return;
        }
        value = json.get<T>();
    }
};

template <std::floating_point T> struct SaveCodec<T> {
    static void Write(T value, std::string& out, const RecordPath& path)
    {
        if constexpr (std::is_same_v<T, float>)
            Detail::AppendNumber(value, out, path);
        else
            Detail::AppendNumber(static_cast<double>(value), out, path);
    }
    static void Read(const Engine::Json& json, T& value, RecordFindings& findings, const RecordPath& path)
    {
        if (!json.is_number()) {
            findings.Fatal(path, "expected a number");
            return;
        }
        double wide = json.get<double>();
        if (std::abs(wide) > static_cast<double>(std::numeric_limits<T>::max())) {
            findings.Fatal(path, Engine::Str("the number ", json.dump(), " is out of range"));
            return;
        }
        value = static_cast<T>(wide);
    }
};

template <> struct SaveCodec<std::string> {
    static void Write(const std::string& value, std::string& out, const RecordPath&) { Detail::AppendText(value, out); }
    static void Read(const Engine::Json& json, std::string& value, RecordFindings& findings, const RecordPath& path)
    {
        if (json.is_string())
            value = json.get<std::string>();
        else
            findings.Fatal(path, "expected a text");
    }
};

template <class E>
requires std::is_enum_v<E>
struct SaveCodec<E> {
    using Number = std::underlying_type_t<E>;

    static void Write(E value, std::string& out, const RecordPath& path)
    {
        SaveCodec<Number>::Write(static_cast<Number>(value), out, path);
    }
    static void Read(const Engine::Json& json, E& value, RecordFindings& findings, const RecordPath& path)
    {
        if (!json.is_number_integer()) {
            findings.Fatal(path, "expected a whole number");
            return;
        }
        // A number the game does not know is one bad value, not a damaged record.
        RecordFindings range;
        Number number {};
        SaveCodec<Number>::Read(json, number, range, path);
        if (range.IsFatal() || !IsKnown(static_cast<E>(number))) {
            findings.Kept(path, Engine::Str("no such value ", json.dump(), "; kept ", +static_cast<Number>(value)));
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

template <class Item> struct SaveCodec<std::vector<Item>> {
    static void Write(const std::vector<Item>& items, std::string& out, const RecordPath& path)
    {
        out += '[';
        std::size_t i = 0;
        for (const auto& item : items) {
            if (i > 0)
                out += ',';
            SaveCodec<Item>::Write(item, out, path.Element(i));
            ++i;
        }
        out += ']';
    }
    static void Read(
        const Engine::Json& json, std::vector<Item>& items, RecordFindings& findings, const RecordPath& path)
    {
        if (!json.is_array()) {
            findings.Fatal(path, "expected a list");
            return;
        }
        std::vector<Item> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if constexpr (NullsKeepDefaults<Item>()) {
                if (json[i].is_null()) {
                    findings.Kept(path.Element(i), "null; the entry was dropped");
                    continue;
                }
            }
            Item item = DefaultRecord<Item>();
            SaveCodec<Item>::Read(json[i], item, findings, path.Element(i));
            if (findings.IsFatal())
                return;
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }
};

template <SaveRecordType Record> struct SaveCodec<Record> {
    static void Write(const Record& record, std::string& out, const RecordPath& path)
    {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... fields) { (WriteMember(record.*(fields.member), fields.name, first, out, path), ...); },
            Record::Fields());
        out += '}';
    }
    // Members the text lacks keep the values `record` arrived with; unknown members are
    // ignored (a member the record no longer has).
    static void Read(const Engine::Json& json, Record& record, RecordFindings& findings, const RecordPath& path)
    {
        if (!json.is_object()) {
            findings.Fatal(path, "expected an object");
            return;
        }
        std::apply(
            [&](const auto&... fields) {
                (ReadMember(json, record.*(fields.member), fields.name, fields.bound, findings, path) && ...);
            },
            Record::Fields());
    }

private:
    template <class Member>
    static void WriteMember(
        const Member& value, const char* name, bool& first, std::string& out, const RecordPath& path)
    {
        if (!first)
            out += ',';
        first = false;
        Detail::AppendText(name, out);
        out += ':';
        SaveCodec<Member>::Write(value, out, path.Member(name));
    }
    // False once the record is beyond use, which ends the walk.
    template <class Member>
    static bool ReadMember(const Engine::Json& json, Member& value, const char* name, const std::optional<Bound>& bound,
        RecordFindings& findings, const RecordPath& path)
    {
        auto found = json.find(name);
        if (found == json.end())
            return true;
        if constexpr (NullsKeepDefaults<Record>()) {
            if (found->is_null()) {
                findings.Kept(path.Member(name), "null; kept the default");
                return true;
            }
        }
        SaveCodec<Member>::Read(*found, value, findings, path.Member(name));
        if constexpr (std::is_arithmetic_v<Member> || std::is_enum_v<Member>) {
            if (!findings.IsFatal() && !IsWithin(bound, value))
                findings.Fatal(path.Member(name),
                    Engine::Str("expected a value from ", bound->ToString(), ", got ", found->dump()));
        }
        return !findings.IsFatal();
    }
};

// The compact stored text of a record.
template <SaveRecordType Record> std::string RecordToText(const Record& record)
{
    std::string text;
    SaveCodec<Record>::Write(record, text, RecordPath {});
    return text;
}

}
