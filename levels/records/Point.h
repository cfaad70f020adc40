#pragma once
#include "engine/Json.h"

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

    // {"x": n, "y": n}.
    Engine::Json ToJson() const;
    static Point FromJson(const Engine::JsonReader& json);
};

std::ostream& operator<<(std::ostream& out, const Point& point);

}
