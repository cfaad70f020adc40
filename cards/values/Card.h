#pragma once
#include "core/saves/Fields.h"
#include "engine/Json.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Level::Card {

// Stored as its number. Random is the wildcard of a pattern.
enum class Suit : std::uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3, Random = 4 };

// Stored as its number; the numeric order is the rank order, so a Random dignity (13)
// compares above an Ace wherever a pattern takes part in a comparison.
enum class Dignity : std::uint8_t {
    Two = 0,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Jack,
    Queen,
    King,
    Ace,
    Random
};

inline constexpr int ConcreteSuitCount = 4;
inline constexpr int ConcreteDignityCount = 13;

// The enumeration names ("Hearts", "Queen"); a value outside the enumeration gives its number.
std::string ToString(Suit suit);
std::string ToString(Dignity dignity);

constexpr bool IsBig(Dignity type1, Dignity type2)
{
    return type1 >= type2;
}
constexpr bool IsLess(Dignity type1, Dignity type2)
{
    return type1 <= type2;
}
constexpr bool IsRed(Suit type)
{
    return type == Suit::Diamonds || type == Suit::Hearts;
}
constexpr bool IsBlack(Suit type)
{
    return type == Suit::Clubs || type == Suit::Spades;
}

// One playing card, or a pattern when a field holds Random: one dignity in any suit, any
// card of one suit, or (Empty) any card at all. Cards never change once made.
//
// Three relations, each with its callers: operator== and IsSame are exact; Equals is the
// symmetric wildcard equality that every search of a card list uses; IsSamePartially
// matches with this card as the pattern. Equals is not transitive, so cards are never
// keys of hashed containers.
class Card {
public:
    constexpr Card() = default;
    constexpr Card(Suit suit, Dignity dignity)
        : _suit(suit)
        , _dignity(dignity)
    {
    }
    // Any card of the suit.
    constexpr explicit Card(Suit suit)
        : _suit(suit)
    {
    }
    // The dignity in any suit.
    constexpr explicit Card(Dignity dignity)
        : _dignity(dignity)
    {
    }
    // No particular card: (Random, Random).
    static constexpr Card Empty() { return Card(); }

    constexpr Suit GetSuit() const { return _suit; }
    constexpr Dignity GetDignity() const { return _dignity; }
    constexpr bool IsEmpty() const { return _suit == Suit::Random && _dignity == Dignity::Random; }
    constexpr bool IsConcrete() const { return _suit != Suit::Random && _dignity != Dignity::Random; }

    constexpr bool IsRed() const { return Level::Card::IsRed(_suit); }
    constexpr bool IsBlack() const { return Level::Card::IsBlack(_suit); }
    constexpr bool IsClubs() const { return _suit == Suit::Clubs; }
    constexpr bool IsDiamonds() const { return _suit == Suit::Diamonds; }
    constexpr bool IsHearts() const { return _suit == Suit::Hearts; }
    constexpr bool IsSpades() const { return _suit == Suit::Spades; }

    constexpr bool IsBig(const Card& card) const { return Level::Card::IsBig(_dignity, card._dignity); }
    constexpr bool IsLess(const Card& card) const { return Level::Card::IsLess(_dignity, card._dignity); }
    constexpr bool IsSame(const Card& card) const { return *this == card; }
    // This card is the pattern, `card` the card tested.
    constexpr bool IsSamePartially(const Card& card) const
    {
        if (IsSame(card))
            return true;
        if (_suit == Suit::Random)
            return _dignity == card._dignity;
        return _suit == card._suit && _dignity == Dignity::Random;
    }
    constexpr bool Equals(const Card& card) const
    {
        if (IsSame(card))
            return true;
        if (_suit == Suit::Random || card._suit == Suit::Random)
            return _dignity == card._dignity;
        if (_dignity == Dignity::Random || card._dignity == Dignity::Random)
            return _suit == card._suit;
        return false;
    }

    constexpr int GetHashCode() const { return static_cast<int>(_suit) * 100 + static_cast<int>(_dignity); }
    // "Card: [Queen Hearts]".
    std::string ToString() const;
    constexpr Card Clone() const { return *this; }

    friend constexpr bool operator==(const Card&, const Card&) = default;

    // A missing suit or dignity, or one outside its enumeration, is the wildcard Random.
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("Suit", &Card::_suit, Core::Bound { 0, ConcreteSuitCount }),
            Core::Field("Dignity", &Card::_dignity, Core::Bound { 0, ConcreteDignityCount }) };
    }
    // {"Suit": n, "Dignity": n}.
    Engine::Json ToJson() const;
    // Reads a card object. A suit or dignity outside its enumeration becomes Random, with a
    // problem naming the file and field; a missing field is Random.
    static Card FromJson(const Engine::JsonReader& json);
    // Reads the card under `key`: missing gives Empty; a value that is no card object gives
    // Empty with a warning.
    static Card ReadField(const Engine::JsonReader& json, std::string_view key);
    // Reads the array of cards under `key`; an entry that is no card object becomes Empty
    // (with a warning) so the list keeps its length.
    static std::vector<Card> ReadList(const Engine::JsonReader& json, std::string_view key);
    static Engine::Json ListToJson(const std::vector<Card>& cards);

private:
    Suit _suit = Suit::Random;
    Dignity _dignity = Dignity::Random;
};

std::ostream& operator<<(std::ostream& out, const Card& card);

}
