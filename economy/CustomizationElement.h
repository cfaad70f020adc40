#pragma once
#include <array>
#include <string>

namespace MyGame::Economy {

// What an element customizes; the model walks the types in this order.
enum class CustomizationType : int { ColorShirtCard = 0, ColorBackField = 1 };

constexpr std::array<CustomizationType, 2> AllValues(CustomizationType)
{
    return { CustomizationType::ColorShirtCard, CustomizationType::ColorBackField };
}

// How an element is obtained.
enum class ReceiveType : int { Price = 0, Advertise = 1, UnlockLevel = 2 };

constexpr std::array<ReceiveType, 3> AllValues(ReceiveType)
{
    return { ReceiveType::Price, ReceiveType::Advertise, ReceiveType::UnlockLevel };
}

const char* ToString(CustomizationType type);
const char* ToString(ReceiveType type);

// One entry of the customization catalogue. The catalogue's fields are authored; the last
// three are filled by the customization model on every lookup, so a copy describes the
// state at the moment it was handed out.
struct CustomizationElement {
    // Unique key; also the name of the item that marks it owned.
    std::string Name;
    CustomizationType Type = CustomizationType::ColorShirtCard;
    Economy::ReceiveType ReceiveType = Economy::ReceiveType::Price;
    // Price: the price in coins. UnlockLevel: the won levels that unlock it. Advertise: the
    // text shown as its price, never charged.
    int Value = 0;
    // For a table colour: the card back it is paired with in the shop.
    std::string LinkElement;

    bool IsBought = false;
    bool IsCurrent = false;
    // The picture: an image resource name from CustomizationGraphicSettings; empty without one.
    std::string Resource;
};

}
