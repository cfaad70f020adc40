/*
 * Names move types and converts moves to and from JSON, singly through the field list of Move and
 * as whole lists through the same single-move methods.
 */
#include "levels/records/Move.h"

#include "core/settings/AssetFields.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace MyGame::Level::GameLevel::Moves {

std::string ToString(MoveType type)
{
    static constexpr const char* Names[] = { "RandomCard", "WinCard", "LoseCard" };
    auto index = static_cast<std::size_t>(type);
    return index < std::size(Names) ? Names[index] : std::to_string(static_cast<int>(type));
}

Engine::Json Move::ToJson() const
{
    return Core::AssetFields::ToJson(*this);
}

Move Move::FromJson(const Engine::JsonReader& json)
{
    Move move;
    Core::AssetFields::Read(json, move);
    return move;
}

std::vector<Move> Move::ReadList(const Engine::JsonReader& json, std::string_view key)
{
    // A missing key gives an empty list without a warning here, while a value that is no array
    // gives the same empty list with one.
    std::vector<Move> moves;
    const Engine::Json* value = json.Find(key);
    if (!value)
        return moves;
    if (!value->is_array()) {
        json.Warn(key, "expected an array of moves; read as an empty list");
        return moves;
    }
    moves.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The index goes into the path so that a problem inside the third move is reported under a
        // path ending in "/2".
        std::string path = Engine::Str(json.PathOf(key), "/", i);
        const Engine::Json& item = (*value)[i];
        if (item.is_object()) {
            moves.push_back(FromJson(json.At(item, path)));
        } else {
            json.WarnAt(path, "expected a move object; read as RandomCard");
            moves.push_back(GetRandom());
        }
    }
    return moves;
}

// An empty list is written as an empty array, not as null.
Engine::Json Move::ListToJson(const std::vector<Move>& moves)
{
    auto list = Engine::Json::array();
    for (const auto& move : moves)
        list.push_back(move.ToJson());
    return list;
}

}
