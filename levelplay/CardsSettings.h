#pragma once
#include "cards/values/Card.h"
#include "core/settings/MySettingsAsset.h"

#include <optional>
#include <string>
#include <vector>

namespace MyGame::LevelPlay {

namespace Card = Level::Card;

// The card template and the face graphics (resource "CardsSettings"). Sprites are names
// of the art catalogue; the template is an object template registered in code.
class CardsSettings : public Core::MySettingsAsset<CardsSettings> {
public:
    static constexpr const char* ResourceName = "CardsSettings";

    struct SuitElement {
        Card::Suit Suit = Card::Suit::Clubs;
        std::string Sprite;
    };
    struct DignityElement {
        Card::Dignity Dignity = Card::Dignity::Two;
        std::string RedSprite;
        std::string BlackSprite;
    };
    // The face background, the suit symbol and the rank symbol of one card.
    struct CardGraphic {
        std::string face;
        std::string suit;
        std::string dignity;
    };

    // None when the suit or the dignity has no entry (a pattern card never has one).
    std::optional<CardGraphic> GetCardGraphic(Card::Suit suit, Card::Dignity dignity) const;
    const std::string& GetCardPrefab() const { return cardPrefab; }

    void Load(const Engine::JsonReader& json);
    // The suits and dignities a level can show that have no graphics, as "Hearts" or
    // "Queen"; the content check reports them.
    std::vector<std::string> FindMissingGraphics() const;

    std::string cardPrefab = "Card";
    std::string faceSprite = "cards/card_face";
    std::vector<SuitElement> suitElements;
    std::vector<DignityElement> dignityElements;
};

}
