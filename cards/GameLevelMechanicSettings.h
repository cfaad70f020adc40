#pragma once
#include "cards/values/Card.h"
#include "core/settings/MySettingsAsset.h"

#include <vector>

namespace MyGame::Level::GameLevel::Mechanics {

// Authored rule against showing the active card's dignity again at once.
class GameLevelMechanicSettings : public Core::MySettingsAsset<GameLevelMechanicSettings> {
public:
    static constexpr const char* ResourceName = "GameLevelMechanicSettings";

    GameLevelMechanicSettings() = default;
    GameLevelMechanicSettings(bool allowSameCard, std::vector<Card::Card> cardsAllowSameCard)
        : _allowSameCard(allowSameCard)
        , _cardsAllowSameCard(std::move(cardsAllowSameCard))
    {
    }

    // When true the next card may share the active card's dignity without restriction.
    bool AllowSameCard() const { return _allowSameCard; }
    // Whether some listed pattern waives the rule for this active card.
    bool IsCardAllowSameCard(const Card::Card& currentCard) const;
    const std::vector<Card::Card>& CardsAllowSameCard() const { return _cardsAllowSameCard; }

    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("allowSameCard", &GameLevelMechanicSettings::_allowSameCard),
            Core::Field("cardsAllowSameCard", &GameLevelMechanicSettings::_cardsAllowSameCard) };
    }
    void Load(const Engine::JsonReader& json);
    Engine::Json ToJson() const;

private:
    bool _allowSameCard = false;
    std::vector<Card::Card> _cardsAllowSameCard;
};

}
