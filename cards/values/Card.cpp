#include "cards/values/Card.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace MyGame::Level::Card {

namespace {

constexpr const char* SuitNames[] = { "Clubs", "Diamonds", "Hearts", "Spades", "Random" };
constexpr const char* DignityNames[] = { "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack",
    "Queen", "King", "Ace", "Random" };

// Reads one enumeration field of a card; anything outside the enumeration is the wildcard.
template <class E> E ReadCardField(const Engine::JsonReader& json, std::string_view key, int count, const char* what)
{
    int value = count - 1;
    if (!json.Read(key, value))
        return static_cast<E>(count - 1);
    if (value < 0 || value >= count) {
        json.Warn(key, Engine::Str(value, " is no ", what, " (0 to ", count - 1, "); read as Random"));
        return static_cast<E>(count - 1);
    }
    return static_cast<E>(value);
}

Card ReadCardValue(const Engine::JsonReader& json, const Engine::Json& value, std::string path)
{
    if (!value.is_object()) {
        json.WarnAt(std::move(path), "expected a card object; read as Empty");
        return Card::Empty();
    }
    return Card::FromJson(json.At(value, std::move(path)));
}

}

std::string ToString(Suit suit)
{
    auto index = static_cast<std::size_t>(suit);
    return index < std::size(SuitNames) ? SuitNames[index] : std::to_string(index);
}

std::string ToString(Dignity dignity)
{
    auto index = static_cast<std::size_t>(dignity);
    return index < std::size(DignityNames) ? DignityNames[index] : std::to_string(index);
}

std::string Card::ToString() const
{
    return "Card: [" + Level::Card::ToString(_dignity) + " " + Level::Card::ToString(_suit) + "]";
}

Engine::Json Card::ToJson() const
{
    return Engine::Json { { "Suit", static_cast<int>(_suit) }, { "Dignity", static_cast<int>(_dignity) } };
}

Card Card::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown({ "Suit", "Dignity" });
    auto suit = ReadCardField<Suit>(json, "Suit", ConcreteSuitCount + 1, "suit");
    auto dignity = ReadCardField<Dignity>(json, "Dignity", ConcreteDignityCount + 1, "dignity");
    return Card(suit, dignity);
}

Card Card::ReadField(const Engine::JsonReader& json, std::string_view key)
{
    const Engine::Json* value = json.Find(key);
    if (!value)
        return Empty();
    return ReadCardValue(json, *value, json.PathOf(key));
}

std::vector<Card> Card::ReadList(const Engine::JsonReader& json, std::string_view key)
{
    std::vector<Card> cards;
    const Engine::Json* value = json.Find(key);
    if (!value)
        return cards;
    if (!value->is_array()) {
        json.Warn(key, "expected an array of cards; read as an empty list");
        return cards;
    }
    cards.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i)
        cards.push_back(ReadCardValue(json, (*value)[i], Engine::Str(json.PathOf(key), "/", i)));
    return cards;
}

Engine::Json Card::ListToJson(const std::vector<Card>& cards)
{
    auto list = Engine::Json::array();
    for (const auto& card : cards)
        list.push_back(card.ToJson());
    return list;
}

std::ostream& operator<<(std::ostream& out, const Card& card)
{
    return out << card.ToString();
}

}
