#pragma once
#include "cards/values/Card.h"
#include "core/settings/MySettingsAsset.h"
#include "levels/records/LevelType.h"
#include "levels/records/Limits.h"
#include "levels/records/Move.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace MyGame::Level::GameLevel::Moves {

// One authored script variant: the levels of CountCard cards play Moves, which may hold
// several windows of CountCard moves (each loss of the level moves on to the next one).
struct MovesOnLevel {
    // The dignity range of a drawn active card.
    Card::Card MinActiveCard;
    Card::Card MaxActiveCard;
    int CountCard = 0;
    std::vector<Move> Moves;

    friend bool operator==(const MovesOnLevel&, const MovesOnLevel&) = default;
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("MinActiveCard", &MovesOnLevel::MinActiveCard),
            Core::Field("MaxActiveCard", &MovesOnLevel::MaxActiveCard),
            Core::Field("CountCard", &MovesOnLevel::CountCard, Core::Bound { 1, MaxCountCards }),
            Core::Field("Moves", &MovesOnLevel::Moves) };
    }

    Engine::Json ToJson() const;
    static MovesOnLevel FromJson(const Engine::JsonReader& json);
};

// The authored move scripts, one array of variants per outcome class.
class GameLevelMovesSettings : public Core::MySettingsAsset<GameLevelMovesSettings> {
public:
    static constexpr const char* ResourceName = "GameLevelMovesSettings";
    // The keys of the outcome classes' arrays in the settings file.
    static constexpr const char* WinKey = "variantsMovesOnWinLevel";
    static constexpr const char* LoseKey = "variantsMovesOnLoseLevel";
    static constexpr const char* RandomKey = "variantsMovesOnRandomLevel";
    static constexpr const char* WinAfterLoseRandomKey = "variantsMovesOnWinLevelAfterLoseRandomLevel";

    // The moves of the first variant for `countCards`; empty for Premade or when none matches.
    const std::vector<Move>& GetMoves(int countCards, LevelResultType levelResultType) const;
    // The active-card range of that variant; (Random, Two)..(Random, Ace) when there is none.
    std::pair<Card::Card, Card::Card> GetActiveCardRange(int countCards, LevelResultType levelResultType) const;

    // The variants of an outcome class (empty for Premade and unknown classes).
    const std::vector<MovesOnLevel>& GetVariants(LevelResultType levelResultType) const;
    void SetVariants(LevelResultType levelResultType, std::vector<MovesOnLevel> variants);

    // The variants are read one by one: one without a usable CountCard is skipped, and one
    // whose Moves length is not a whole multiple of CountCard is kept; both with a warning
    // naming file, variant and field.
    static constexpr auto Fields()
    {
        return std::tuple { Core::Known(WinKey), Core::Known(LoseKey), Core::Known(RandomKey),
            Core::Known(WinAfterLoseRandomKey) };
    }
    void Load(const Engine::JsonReader& json);
    Engine::Json ToJson() const;

private:
    const MovesOnLevel* FindVariant(int countCards, LevelResultType levelResultType) const;
    // The array of an outcome class, const or not with `self`; none for Premade.
    template <class Self>
    static auto VariantsOf(Self& self, LevelResultType levelResultType)
        -> std::conditional_t<std::is_const_v<Self>, const std::vector<MovesOnLevel>*, std::vector<MovesOnLevel>*>
    {
        switch (levelResultType) {
        case LevelResultType::Random:
            return &self._variantsMovesOnRandomLevel;
        case LevelResultType::Win:
            return &self._variantsMovesOnWinLevel;
        case LevelResultType::Lose:
            return &self._variantsMovesOnLoseLevel;
        case LevelResultType::WinAfterLoseRandom:
            return &self._variantsMovesOnWinLevelAfterLoseRandomLevel;
        case LevelResultType::Premade:
            break;
        }
        return nullptr;
    }

    std::vector<MovesOnLevel> _variantsMovesOnWinLevel;
    std::vector<MovesOnLevel> _variantsMovesOnLoseLevel;
    std::vector<MovesOnLevel> _variantsMovesOnRandomLevel;
    std::vector<MovesOnLevel> _variantsMovesOnWinLevelAfterLoseRandomLevel;
};

}
