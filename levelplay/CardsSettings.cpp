/*
 * Loads the card template name and the sprite names from JSON, finds the graphics of one card, and
 * lists what has no sprites. Load fills two flat lists, and the lookup and the check scan them
 * linearly without changing them.
 */
#include "levelplay/CardsSettings.h"

namespace MyGame::LevelPlay {

namespace Card = Level::Card;

std::optional<CardsSettings::CardGraphic> CardsSettings::GetCardGraphic(Card::Suit suit, Card::Dignity dignity) const
{
    const SuitElement* suitElement = nullptr;
    // The first entry with the suit wins, so a later duplicate is not looked at.
    for (const SuitElement& element : suitElements)
        if (element.Suit == suit) {
            suitElement = &element;
            break;
        }
    if (!suitElement)
        return std::nullopt;
    // The colour comes from the suit, not from the entry: when Card::IsRed holds the rank uses
    // RedSprite, otherwise BlackSprite.
    for (const DignityElement& element : dignityElements)
        if (element.Dignity == dignity)
            return CardGraphic { faceSprite, suitElement->Sprite,
                Card::IsRed(suit) ? element.RedSprite : element.BlackSprite };
    return std::nullopt;
}

// Entries are appended, so a second Load on the same object would keep the earlier ones in front.
void CardsSettings::Load(const Engine::JsonReader& json)
{
    json.CheckKnown({ "cardPrefab", "faceSprite", "suitElements", "dignityElements" });
    json.Read("cardPrefab", cardPrefab);
    json.Read("faceSprite", faceSprite);
    for (const Engine::JsonReader& entry : json.Array("suitElements")) {
        entry.CheckKnown({ "Suit", "Sprite" });
        SuitElement element;
        entry.ReadEnum("Suit", element.Suit, Card::ConcreteSuitCount);
        entry.Read("Sprite", element.Sprite);
        suitElements.push_back(element);
    }
    for (const Engine::JsonReader& entry : json.Array("dignityElements")) {
        entry.CheckKnown({ "Dignity", "RedSprite", "BlackSprite" });
        DignityElement element;
        entry.ReadEnum("Dignity", element.Dignity, Card::ConcreteDignityCount);
        entry.Read("RedSprite", element.RedSprite);
        entry.Read("BlackSprite", element.BlackSprite);
        dignityElements.push_back(element);
    }
}

std::vector<std::string> CardsSettings::FindMissingGraphics() const
{
    std::vector<std::string> missing;
    // The cast relies on the concrete suits having the values 0 to ConcreteSuitCount - 1.
    for (int i = 0; i < Card::ConcreteSuitCount; ++i) {
        auto suit = static_cast<Card::Suit>(i);
        bool known = false;
        for (const SuitElement& element : suitElements)
            known = known || (element.Suit == suit && !element.Sprite.empty());
        if (!known)
            missing.push_back(Card::ToString(suit));
    }
    for (int i = 0; i < Card::ConcreteDignityCount; ++i) {
        auto dignity = static_cast<Card::Dignity>(i);
        bool known = false;
        // One entry must hold both sprites; two entries with one sprite each do not make the
        // dignity known.
        for (const DignityElement& element : dignityElements)
            known = known || (element.Dignity == dignity && !element.RedSprite.empty() && !element.BlackSprite.empty());
        if (!known)
            missing.push_back(Card::ToString(dignity));
    }
    return missing;
}

}
