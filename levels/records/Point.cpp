#include "levels/records/Point.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace MyGame::Level::GameLevel::Field {

std::string Point::ToString() const
{
    return Engine::Str("(", x, ",", y, ")");
}

Engine::Json Point::ToJson() const
{
    return Engine::Json { { "x", x }, { "y", y } };
}

Point Point::FromJson(const Engine::JsonReader& json)
{
    json.CheckKnown({ "x", "y" });
    Point point;
    json.Read("x", point.x);
    json.Read("y", point.y);
    return point;
}

std::ostream& operator<<(std::ostream& out, const Point& point)
{
    return out << point.ToString();
}

}
