/*
 * Converts stacks of cells to and from JSON and counts the cells of a whole layout.
 */
#include "levels/records/StackPoints.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

namespace MyGame::Level::GameLevel::Field {

Engine::Json StackPoints::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

StackPoints StackPoints::FromJson(const Engine::JsonReader& json)
{
    StackPoints stack;
    Core::AssetFields::Read(json, stack);
    return stack;
}

Engine::Json StackPoints::ListToJson(const std::vector<StackPoints>& stacks)
{
    auto list = Engine::Json::array();
    for (const auto& stack : stacks)
        list.push_back(stack.ToJson());
    return list;
}

// Stacks of 3 and 2 cells give 5, and no stacks give 0. A cell listed twice counts twice, since
// each entry stands for a card.
int StackPoints::CountPoints(const std::vector<StackPoints>& stacks)
{
    int count = 0;
    for (const auto& stack : stacks)
        count += static_cast<int>(stack.Points.size());
    return count;
}

std::vector<StackPoints> StackPoints::ReadList(const Engine::JsonReader& json, std::string_view key)
{
    // A skipped entry shortens the list, so later stacks move up one index compared with the file.
    std::vector<StackPoints> stacks;
    for (const auto& stack : json.Array(key))
        stacks.push_back(FromJson(stack));
    return stacks;
}

}
