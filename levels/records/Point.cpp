/*
 * Gives points a text form, which the stream operator shares, and a JSON form; reading starts from
 * (0,0), which a coordinate outside 0..98 keeps.
 */
#include "levels/records/Point.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace MyGame::Level::GameLevel::Field {

std::string Point::ToString() const
{
    return Engine::Str("(", x, ",", y, ")");
}

Engine::Json Point::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

Point Point::FromJson(const Engine::JsonReader& json)
{
    Point point;
    Core::AssetFields::Read(json, point);
    return point;
}

std::ostream& operator<<(std::ostream& out, const Point& point)
{
    return out << point.ToString();
}

}
