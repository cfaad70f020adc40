#pragma once
#include "core/saves/Fields.h"
#include "engine/Json.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace MyGame::Core {

// Reads and writes settings assets and the authored records inside them by their one
// field list, Fields() (core/saves/Fields.h):
//
//     void LevelSettings::Load(const Engine::JsonReader& json) { AssetFields::Read(json, *this); }
//
// Unlike a save record, a settings asset is read as far as it is sound: a value of the
// wrong type or outside its Bound keeps the member's default with a problem naming file,
// path, value and range, and a key the list lacks is reported as unknown and skipped.
// Members may be bool, numbers, enumerations (stored as numbers; give them a Bound),
// std::string, lists of texts or whole numbers, records with their own Fields(), lists
// of those, and types that read themselves with static ReadField/ReadList (Card, Move).
namespace AssetFields {

template <class T>
concept HasFields = requires
{
    T::Fields();
};

template <class T>
concept ReadsItself = requires(const Engine::JsonReader& json, std::string_view key)
{
    {
        T::ReadField(json, key)
        } -> std::convertible_to<T>;
};

template <class T>
concept ReadsItsList = requires(const Engine::JsonReader& json, std::string_view key)
{
    {
        T::ReadList(json, key)
        } -> std::convertible_to<std::vector<T>>;
};

template <class T> struct IsList : std::false_type {
};
template <class T> struct IsList<std::vector<T>> : std::true_type {
    using Item = T;
};

template <HasFields Record> bool Read(const Engine::JsonReader& json, Record& record);
template <HasFields Record> Engine::Json ToJson(const Record& record);

namespace Detail {

// Every key the list names, fields and known keys alike.
template <class Record> std::vector<std::string_view> Names()
{
    std::vector<std::string_view> names;
    std::apply([&](const auto&... fields) { (names.push_back(fields.name), ...); }, Record::Fields());
    return names;
}

void ReportUnknown(const Engine::JsonReader& json, const std::vector<std::string_view>& names);
void ReportOutOfRange(const Engine::JsonReader& json, std::string_view key, const Bound& bound);

// A number with a bound: read wide, then refused unless inside the range.
template <class Number>
void ReadBounded(const Engine::JsonReader& json, std::string_view key, Number& value, const Bound& bound)
{
    if constexpr (std::is_floating_point_v<Number>) {
        double wide = value;
        if (!json.Read(key, wide))
            return;
        if (!IsWithin(bound, wide)) {
            ReportOutOfRange(json, key, bound);
            return;
        }
        value = static_cast<Number>(wide);
    } else {
        std::int64_t wide = static_cast<std::int64_t>(AsBoundNumber(value));
        if (!json.Read(key, wide))
            return;
        if (!IsWithin(bound, wide)) {
            ReportOutOfRange(json, key, bound);
            return;
        }
        value = static_cast<Number>(wide);
    }
}

template <class Member>
void ReadMember(const Engine::JsonReader& json, std::string_view key, Member& value, const std::optional<Bound>& bound)
{
    if (!json.Has(key))
        return;
    if constexpr (std::is_enum_v<Member>) {
        if constexpr (requires { AllValues(Member {}); })
            ReadBounded(
                json, key, value, bound.value_or(Bound { 0, static_cast<double>(AllValues(Member {}).size()) - 1 }));
        else
            ReadBounded(json, key, value, bound.value_or(Bound { -2147483648.0, 2147483647.0 }));
    } else if constexpr (std::is_arithmetic_v<Member> && !std::is_same_v<Member, bool>) {
        if (bound)
            ReadBounded(json, key, value, *bound);
        else
            json.Read(key, value);
    } else if constexpr (ReadsItself<Member>) {
        value = Member::ReadField(json, key);
    } else if constexpr (HasFields<Member>) {
        Read(json.Child(key), value);
    } else if constexpr (IsList<Member>::value) {
        using Item = typename IsList<Member>::Item;
        if constexpr (ReadsItsList<Item>) {
            value = Item::ReadList(json, key);
        } else if constexpr (HasFields<Item>) {
            if (!json.Find(key)->is_array()) {
                json.Warn(key, "expected an array; kept the default");
                return;
            }
            Member items;
            for (const auto& entry : json.Array(key)) {
                Item item {};
                Read(entry, item);
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else {
            json.Read(key, value);
        }
    } else {
        json.Read(key, value);
    }
}

template <class Member> Engine::Json MemberToJson(const Member& value)
{
    if constexpr (std::is_enum_v<Member>)
        return static_cast<std::underlying_type_t<Member>>(value);
    else if constexpr (HasFields<Member>)
        return AssetFields::ToJson(value);
    else if constexpr (requires { value.ToJson(); })
        return value.ToJson();
    else if constexpr (IsList<Member>::value) {
        auto list = Engine::Json::array();
        for (const auto& item : value)
            list.push_back(MemberToJson(item));
        return list;
    } else
        return value;
}

template <class Record, class Field> void ReadField(const Engine::JsonReader& json, Record& record, const Field& field)
{
    if constexpr (!std::is_same_v<Field, KnownKey>)
        ReadMember(json, field.name, record.*(field.member), field.bound);
}

template <class Record, class Field> void WriteField(Engine::Json& json, const Record& record, const Field& field)
{
    if constexpr (!std::is_same_v<Field, KnownKey>)
        json[field.name] = MemberToJson(record.*(field.member));
}

}

// Fills `record` from the reader's object by the record's Fields(), then reports every key
// the list does not name. False when some listed value was refused (an entry that must be
// whole can then be skipped); an unknown key alone leaves it true.
template <HasFields Record> bool Read(const Engine::JsonReader& json, Record& record)
{
    std::size_t before = json.Problems().Size();
    std::apply([&](const auto&... fields) { (Detail::ReadField(json, record, fields), ...); }, Record::Fields());
    bool whole = json.Problems().Size() == before;
    Detail::ReportUnknown(json, Detail::Names<Record>());
    return whole;
}

// The record as the file holds it: every field of the list (known keys excepted).
template <HasFields Record> Engine::Json ToJson(const Record& record)
{
    Engine::Json json = Engine::Json::object();
    std::apply([&](const auto&... fields) { (Detail::WriteField(json, record, fields), ...); }, Record::Fields());
    return json;
}

}

}
