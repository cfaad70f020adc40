#pragma once
#include "cards/values/Card.h"

#include <string>
#include <vector>

namespace MyGame::Level::GameLevel {

// The player's eight predictions about the next card.
enum class ChoiceType : int { Big = 0, Less = 1, Red = 2, Black = 3, Clubs = 4, Diamonds = 5, Hearts = 6, Spades = 7 };

inline constexpr int ChoiceTypeCount = 8;

// The enumeration name; a value outside the eight gives its number.
std::string ToString(ChoiceType type);

constexpr bool IsBigOrLess(ChoiceType type)
{
    return type == ChoiceType::Big || type == ChoiceType::Less;
}
constexpr bool IsRedOrBlack(ChoiceType type)
{
    return type == ChoiceType::Red || type == ChoiceType::Black;
}
constexpr bool IsSuit(ChoiceType type)
{
    return type >= ChoiceType::Clubs && type <= ChoiceType::Spades;
}

// The verdict: whether `type` came true for the card drawn against the active card. Same
// dignity makes both Big and Less true; a value outside the eight is always true.
bool IsChoiceTrue(ChoiceType type, const Card::Card& drawn, const Card::Card& current);

// A new list of each item's Clone(), in order.
template <class T> std::vector<T> Clone(const std::vector<T>& list)
{
    std::vector<T> copies;
    copies.reserve(list.size());
    for (const auto& item : list)
        copies.push_back(item.Clone());
    return copies;
}

}
