/*
 * Holds the authored move scripts and looks them up by outcome class and card count. Lookups go
 * through GetVariants and FindVariant; GetMoves and GetActiveCardRange replace a missing variant
 * with an empty script or the full Two to Ace range, so callers need no check of their own. Load
 * and ToJson share the same four keys, which lets written settings be read back.
 */
#include "cards/GameLevelMovesSettings.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::GameLevel::Moves {

namespace {

const std::vector<Move>& NoMoves()
{
    // Static because GetMoves returns a reference, which must outlive the call.
    static const std::vector<Move> none;
    return none;
}

const std::vector<MovesOnLevel>& NoVariants()
{
    static const std::vector<MovesOnLevel> none;
    return none;
}

}

Engine::Json MovesOnLevel::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

MovesOnLevel MovesOnLevel::FromJson(const Engine::JsonReader& json)
{
    MovesOnLevel variant;
    Core::AssetFields::Read(json, variant);
    return variant;
}

const std::vector<MovesOnLevel>& GameLevelMovesSettings::GetVariants(LevelResultType levelResultType) const
{
    const auto* variants = VariantsOf(*this, levelResultType);
    return variants ? *variants : NoVariants();
}

void GameLevelMovesSettings::SetVariants(LevelResultType levelResultType, std::vector<MovesOnLevel> variants)
{
    // Premade and unknown classes have no array, so variants passed for them are dropped silently.
    if (auto* own = VariantsOf(*this, levelResultType))
        *own = std::move(variants);
}

const MovesOnLevel* GameLevelMovesSettings::FindVariant(int countCards, LevelResultType levelResultType) const
{
    // The first match wins, so a later variant with the same count is not found by this lookup.
    for (const auto& variant : GetVariants(levelResultType)) {
        if (variant.CountCard == countCards)
            return &variant;
    }
    return nullptr;
}

const std::vector<Move>& GameLevelMovesSettings::GetMoves(int countCards, LevelResultType levelResultType) const
{
    const MovesOnLevel* variant = FindVariant(countCards, levelResultType);
    return variant ? variant->Moves : NoMoves();
}

std::pair<Card::Card, Card::Card> GameLevelMovesSettings::GetActiveCardRange(
    int countCards, LevelResultType levelResultType) const
{
    if (const MovesOnLevel* variant = FindVariant(countCards, levelResultType))
        return { variant->MinActiveCard, variant->MaxActiveCard };
    return { Card::Card(Card::Dignity::Two), Card::Card(Card::Dignity::Ace) };
}

void GameLevelMovesSettings::Load(const Engine::JsonReader& json)
{
    Core::AssetFields::Read(json, *this);
    auto readVariants = [&](const char* key, std::vector<MovesOnLevel>& into) {
        // Emptied first so that a second load replaces the variants instead of adding to them.
        into.clear();
        for (const auto& entry : json.Array(key)) {
            MovesOnLevel variant = MovesOnLevel::FromJson(entry);
            // Skipping here also keeps a zero count from reaching the remainder below, where it
            // would divide by zero.
            if (variant.CountCard <= 0) {
                entry.Warn("CountCard", Engine::Str("needs a count from 1 to ", MaxCountCards, "; variant skipped"));
                continue;
            }
            // 12 moves at a CountCard of 5 leave a remainder of 2: the third window has 2 scripted
            // moves and 3 random ones. An empty Moves list passes without a warning, and its
            // windows are filled with random moves.
            if (variant.Moves.size() % static_cast<std::size_t>(variant.CountCard) != 0) {
                entry.Warn("Moves",
                    Engine::Str(variant.Moves.size(), " moves are no whole number of windows of ", variant.CountCard,
                        "; the last window is short and plays random moves after its end"));
            }
            into.push_back(std::move(variant));
        }
    };
    readVariants(WinKey, _variantsMovesOnWinLevel);
    readVariants(LoseKey, _variantsMovesOnLoseLevel);
    readVariants(RandomKey, _variantsMovesOnRandomLevel);
    readVariants(WinAfterLoseRandomKey, _variantsMovesOnWinLevelAfterLoseRandomLevel);
}

Engine::Json GameLevelMovesSettings::ToJson() const
{
    auto variantsToJson = [](const std::vector<MovesOnLevel>& variants) {
        // Made an array explicitly, so a class without variants is written as an empty list and
        // not as null.
        auto list = Engine::Json::array();
        for (const auto& variant : variants)
            list.push_back(variant.ToJson());
        return list;
    };
    return Engine::Json { { WinKey, variantsToJson(_variantsMovesOnWinLevel) },
        { LoseKey, variantsToJson(_variantsMovesOnLoseLevel) },
        { RandomKey, variantsToJson(_variantsMovesOnRandomLevel) },
        { WinAfterLoseRandomKey, variantsToJson(_variantsMovesOnWinLevelAfterLoseRandomLevel) } };
}

}
