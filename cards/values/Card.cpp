/*
 * Converts cards to readable text and to JSON and back. Reading by key goes through ReadCardValue,
 * which passes objects on to FromJson, where the list in Card::Fields() decides what is read;
 * ToJson works from the card in the same way. Input of the wrong shape ends as a wildcard card or
 * an empty list plus a warning, so callers get a usable value.
 */
#include "cards/values/Card.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace MyGame::Level::Card {

namespace {

// Indexed by the enumeration's number, so the order here must follow Suit exactly: Hearts is 2 and
// picks the third name. A suit added to the enumeration needs its name at the same position.
constexpr const char* SuitNames[] = { "Clubs", "Diamonds", "Hearts", "Spades", "Random" };
constexpr const char* DignityNames[] = { "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack",
    "Queen", "King", "Ace", "Random" };

// The path travels with the value so that a warning can name the exact field or list entry.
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
    // The qualified calls are needed: inside the class a plain ToString finds this member, which
    // takes no argument, and hides the free functions.
    return "Card: [" + Level::Card::ToString(_dignity) + " " + Level::Card::ToString(_suit) + "]";
}

Engine::Json Card::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

Card Card::FromJson(const Engine::JsonReader& json)
{
    // Starting from the wildcard pair means that a member left unread stays Random; zero would
    // mean Clubs or Two, a real card.
    Card card = Empty();
    Core::AssetFields::Read(json, card);
    return card;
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
    // A missing key is silent, while a value of the wrong type is warned about below; both give an
    // empty list.
    if (!value)
        return cards;
    if (!value->is_array()) {
        json.Warn(key, "expected an array of cards; read as an empty list");
        return cards;
    }
    cards.reserve(value->size());
    // The index is added to the path, so the third entry is reported under the key's path followed
    // by "/2".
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
