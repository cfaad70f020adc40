#pragma once
#include "levels/records/Point.h"

#include <vector>

namespace MyGame::Level::GameLevel::Field {

// One stack of a layout: the cells of its cards, in the order the table lays them.
struct StackPoints {
    std::vector<Point> Points;

    StackPoints Clone() const { return *this; }
    friend bool operator==(const StackPoints&, const StackPoints&) = default;

    static constexpr auto Fields() { return std::tuple { Core::Field("Points", &StackPoints::Points) }; }
    // {"Points": [...]}.
    Engine::Json ToJson() const;
    // An entry of Points that is no object is skipped with a warning.
    static StackPoints FromJson(const Engine::JsonReader& json);

    // Arrays of stacks, as layouts store them; entries that are no object are skipped.
    static Engine::Json ListToJson(const std::vector<StackPoints>& stacks);
    static std::vector<StackPoints> ReadList(const Engine::JsonReader& json, std::string_view key);
    // The cards a layout lays: the cells of all its stacks.
    static int CountPoints(const std::vector<StackPoints>& stacks);
};

}
