#pragma once
#include "core/saves/Fields.h"
#include "engine/Json.h"
#include "levels/records/Limits.h"

#include <iosfwd>
#include <string>

namespace MyGame::Level::GameLevel::Field {

// One grid cell of a table layout: x is the row from the top, y the column from the left.
struct Point {
    int x = 0;
    int y = 0;

    static Point Zero() { return Point {}; }

    int GetHashCode() const { return x * 100 + y; }
    // "(x,y)".
    std::string ToString() const;
    Point Clone() const { return *this; }
    friend bool operator==(const Point&, const Point&) = default;

    // Cells of a grid of at most MaxGridSize rows and columns.
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("x", &Point::x, Core::Bound { 0, MaxGridSize - 1 }),
            Core::Field("y", &Point::y, Core::Bound { 0, MaxGridSize - 1 }) };
    }
    // {"x": n, "y": n}.
    Engine::Json ToJson() const;
    static Point FromJson(const Engine::JsonReader& json);
};

std::ostream& operator<<(std::ostream& out, const Point& point);

}
