#pragma once
#include "cards/values/Card.h"
#include "core/saves/Fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Level::GameLevel::Moves {

// What the next card must do to the player's prediction. Stored as its number.
enum class MoveType : int { RandomCard = 0, WinCard = 1, LoseCard = 2 };
inline constexpr int MoveTypeCount = 3;

// The enumeration name; a value outside the enumeration gives its number.
std::string ToString(MoveType type);

// One scripted move. Cards (patterns allowed) lists the only cards that may appear when
// IncludeCards is set, or cards that must not appear when ExcludeCards is set; the include
// list wins while it is not empty. Play changes a move's list, so a level plays on clones.
struct Move {
    MoveType Type = MoveType::RandomCard;
    bool ExcludeCards = false;
    bool IncludeCards = false;
    std::vector<Card::Card> Cards;

    // Any card, no lists.
    static Move GetRandom() { return Move {}; }
    // A clone owns its list: changes to it never reach the original.
    Move Clone() const { return *this; }
    friend bool operator==(const Move&, const Move&) = default;

    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("Type", &Move::Type, Core::Bound { 0, MoveTypeCount - 1 }),
            Core::Field("ExcludeCards", &Move::ExcludeCards), Core::Field("IncludeCards", &Move::IncludeCards),
            Core::Field("Cards", &Move::Cards) };
    }
    // {"Type": n, "ExcludeCards": b, "IncludeCards": b, "Cards": [...]}.
    Engine::Json ToJson() const;
    // A type outside the enumeration stays RandomCard, with a problem naming file and field.
    static Move FromJson(const Engine::JsonReader& json);
    // An entry that is no object becomes a RandomCard move (with a warning), so the
    // list keeps its length and its windows stay aligned.
    static std::vector<Move> ReadList(const Engine::JsonReader& json, std::string_view key);
    static Engine::Json ListToJson(const std::vector<Move>& moves);
};

}
