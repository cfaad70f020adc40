#pragma once
#include "core/random/GameRandom.h"
#include "engine/Math.h"
#include "levels/GameLevelFieldSettings.h"

#include <optional>
#include <vector>

namespace Engine {
class Camera;
class Screen;
}

namespace MyGame::Level::GameLevel::Field {

// The layout of one level attempt and the world positions of its cells, fitted to the
// screen's width and safe area. The subclasses decide where the layout comes from.
class GameLevelField {
public:
    virtual ~GameLevelField() = default;

    const Point& ActiveCardPoint() const { return _activeCardPoint; }
    const std::vector<StackPoints>& StacksCardsPoints() const { return _stacksCardsPoints; }
    // Set by GeneratePositionCards.
    const Engine::Vector3& PlaceActiveCard() const { return _placeActiveCard; }
    const std::vector<std::vector<Engine::Vector3>>& PlaceCards() const { return _placeCards; }
    float ScaleFactor() const { return _scaleFactor; }

    // Positions for the current world's screen and main camera (the design screen when
    // there is no world).
    void GeneratePositionCards();
    // Positions for this screen and camera. A grid under 2 cells on an axis has a step
    // of 0 on it, so every cell of that axis lies at the card area's start.
    void GeneratePositionCards(const Engine::Screen& screen, const Engine::Camera& camera);

    // Whether two cells lie far enough apart to be separate stacks: rows more than 2 or
    // columns more than 1 apart. The card table regroups stacks by it.
    static bool IsPointsDifferentStacks(const Point& point1, const Point& point2)
    {
        int rows = point1.x - point2.x;
        int columns = point1.y - point2.y;
        return rows > 2 || rows < -2 || columns > 1 || columns < -1;
    }

protected:
    explicit GameLevelField(const GameLevelFieldSettings& settings)
        : _settings(settings)
    {
    }

    const GameLevelFieldSettings& _settings;
    Point _activeCardPoint;
    std::vector<StackPoints> _stacksCardsPoints;

private:
    Engine::Vector3 _placeActiveCard;
    std::vector<std::vector<Engine::Vector3>> _placeCards;
    float _scaleFactor = 1;
};

// A hand-made level's own layout, unchanged.
class GameLevelFieldPremadeLevel final : public GameLevelField {
public:
    GameLevelFieldPremadeLevel(Point activeCardPoint, std::vector<StackPoints> stacksCardsPoints,
        const GameLevelFieldSettings& settings = GameLevelFieldSettings::Instance());
};

// A layout drawn from the authored variants for a card count, turned by a random
// quarter turn its type allows or mirrored.
class GameLevelFieldRandomGeneratedLevel final : public GameLevelField {
public:
    using VariantField = GameLevelFieldSettings::VariantField;

    // A count of 0 takes a random count of the settings. A count without layouts takes
    // the nearest count that has some (the smaller of two as near), with a warning;
    // CountCards tells the count the layout holds, which the level must follow.
    explicit GameLevelFieldRandomGeneratedLevel(int countCards,
        const GameLevelFieldSettings& settings = GameLevelFieldSettings::Instance(),
        Core::RandomSource& random = Core::GameRandom());

    int CountCards() const { return _countCards; }
    VariantField GetVariantField(int countCards);

    // The quarter turns a variant type allows.
    static const std::vector<int>& AllowedTurns(RotateFieldType type);
    // The forms a variant can take, in a fixed order: each allowed turn, then the
    // left-right mirror, then the top-bottom mirror. GetVariantField draws one evenly.
    static int FormsCount(RotateFieldType type) { return static_cast<int>(AllowedTurns(type).size()) + 2; }
    // Form 0 to FormsCount - 1 of the variant; a new variant, the given one is unchanged.
    static VariantField GetForm(const VariantField& variant, int form, int rows, int columns);
    // One quarter turn: (x, y) -> (y, rows - 1 - x).
    static VariantField RotateVariantField(const VariantField& variant, int rows);
    // Left-right mirror: (x, y) -> (x, columns - 1 - y).
    static VariantField GetMirrorYVariantField(const VariantField& variant, int columns);
    // Top-bottom mirror: (x, y) -> (rows - 1 - x, y).
    static VariantField GetMirrorXVariantField(const VariantField& variant, int rows);

private:
    // The count itself when it has layouts, else the nearest one that has; nothing when
    // the settings hold no layout at all.
    std::optional<int> FindCountWithLayouts(int countCards) const;

    Core::RandomSource& _random;
    int _countCards = 0;
};

}
