#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

namespace MyGame::Core {

// The range a number read from a file must lie in, both ends included. A value outside
// it is refused with a problem naming the value and the range.
struct Bound {
    double min;
    double max;

    // "1 to 52".
    std::string ToString() const;
};

// One member of a record or settings asset: its name in the file, the member it fills,
// and for numbers (and enumerations, stored as numbers) the range the game can use.
// Save records (core/saves/SaveRecord.h) and settings assets (core/settings/AssetFields.h)
// list their members once, in a static Fields(), and everything that reads, writes or
// checks them walks that list:
//
//     static constexpr auto Fields()
//     {
//         return std::tuple { Field("attempts", &LevelSettings::attempts, Bound { 1, 20 }),
//             Field("suitCoins", &LevelSettings::suitCoins, Bound { 0, 1000000 }) };
//     }
template <class Record, class Member> struct SaveField {
    const char* name;
    Member Record::*member;
    std::optional<Bound> bound = std::nullopt;
};

template <class Record, class Member>
constexpr SaveField<Record, Member> Field(const char* name, Member Record::*member)
{
    return { name, member, std::nullopt };
}

template <class Record, class Member>
constexpr SaveField<Record, Member> Field(const char* name, Member Record::*member, Bound bound)
{
    return { name, member, bound };
}

// A key a settings asset reads by hand (a list whose entries it checks one by one); listed
// so the unknown-key check and the validator know it.
struct KnownKey {
    const char* name;
};

constexpr KnownKey Known(const char* name)
{
    return { name };
}

// A number or enumeration as the double a Bound compares.
template <class Number> constexpr double AsBoundNumber(Number value)
{
    if constexpr (std::is_enum_v<Number>)
        return static_cast<double>(static_cast<std::underlying_type_t<Number>>(value));
    else
        return static_cast<double>(value);
}

// Whether `value` lies inside `bound` (always, without one).
template <class Number> constexpr bool IsWithin(const std::optional<Bound>& bound, Number value)
{
    return !bound || (AsBoundNumber(value) >= bound->min && AsBoundNumber(value) <= bound->max);
}

}
