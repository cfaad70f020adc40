/*
 * Picks the grid cells on which a level's cards lie and turns them into world positions. A
 * subclass constructor fills the active card's cell and the stacks, either as given or by drawing
 * an authored variant and one of its turned or mirrored forms. GeneratePositionCards then fits the
 * grid to a screen and camera, so its results go stale when either of them changes and it has to
 * run again. A cell holds its row in x and its column in y, and the turns, the mirrors and the
 * placing all rely on that.
 */
#include "levels/GameLevelField.h"

#include "core/utilities/SaveArea.h"
#include "core/utilities/ZembraUtilities.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <cmath>
#include <cstdlib>

namespace MyGame::Level::GameLevel::Field {

namespace {

using VariantField = GameLevelFieldSettings::VariantField;

// Builds a new variant by passing the active cell and each stack cell through the same function.
// The order of stacks and cards is kept and the rotation type is copied, so a result can be mapped
// again, as repeated turns do.
template <class Map> VariantField MapPoints(const VariantField& variant, Map map)
{
    VariantField mapped;
    mapped.RotateFieldType = variant.RotateFieldType;
    mapped.ActiveCardPoint = map(variant.ActiveCardPoint);
    mapped.StacksPoints.reserve(variant.StacksPoints.size());
    for (const auto& stack : variant.StacksPoints) {
        StackPoints& into = mapped.StacksPoints.emplace_back();
        into.Points.reserve(stack.Points.size());
        for (const auto& point : stack.Points)
            into.Points.push_back(map(point));
    }
    return mapped;
}

// The even share of a span among the gaps between cells; 0 without gaps.
float Step(float start, float end, int cells)
{
    // The magnitudes are added, so a start of -6 and an end of 6 over 7 columns give 12 / 6 = 2. A
    // single cell would divide by zero.
    return cells > 1 ? (std::abs(start) + std::abs(end)) / (cells - 1) : 0.0f;
}

}

void GameLevelField::GeneratePositionCards()
{
    if (Engine::World* world = Engine::World::Current()) {
        GeneratePositionCards(world->GetScreen(), world->GetMainCamera());
        return;
    }
    Engine::Log::Warning("GameLevelField: no world is running; cards are placed for the design screen");
    Engine::Screen screen;
    Engine::Camera camera(screen);
    GeneratePositionCards(screen, camera);
}

void GameLevelField::GeneratePositionCards(const Engine::Screen& screen, const Engine::Camera& camera)
{
    Core::SaveArea safeArea(screen);
    float height = static_cast<float>(screen.GetHeight());
    float unsafe = safeArea.Top() + safeArea.Bottom();
    // The share of the height left between the unsafe strips: a height of 1000 with 100 unsafe
    // gives 0.9. A screen without height counts as fully usable.
    float k = height > 0 ? (height - unsafe) / height : 1.0f;
    float design = Core::ZembraUtilities::FullDefaultSizeScreen.x;
    float world = 2 * camera.GetOrthographicSize() * camera.GetAspect();

    // A screen narrower than the design shrinks the cards and spreads the rows; a camera
    // that shows no width at all is taken as the design width rather than divided by.
    bool narrow = world > 0 && design > world;
    float s = narrow ? world / design : 1.0f;
    _scaleFactor = s;

    float sx = Step(_settings.areaCardsStartX, _settings.areaCardsEndX, _settings.columns);
    float sy = Step(_settings.areaCardsStartY, _settings.areaCardsEndY, _settings.rows);
    float originX = k * _settings.areaCardsStartX;
    float stepX = k * sx;
    float originY = _settings.areaCardsStartY;
    float stepY = sy;
    // A narrow screen pulls the columns together by s and pushes the rows apart by 1 / s. With s =
    // 0.8, k = 0.9 and a row step of 2, the step becomes 0.9 * 2 / 0.8 = 2.25. Otherwise the
    // vertical values stay as authored.
    if (narrow) {
        originX *= s;
        stepX *= s;
        originY = k * _settings.areaCardsStartY / s;
        stepY = k * sy / s;
    }

    // Columns run along world x. Rows grow downwards, hence the subtraction for world y.
    auto place = [&](const Point& cell) {
        return Engine::Vector3 { originX + stepX * static_cast<float>(cell.y),
            originY - stepY * static_cast<float>(cell.x), 0 };
    };
    _placeActiveCard = place(_activeCardPoint);
    // Clearing lets a second call replace the old places instead of adding to them. Outer and
    // inner indexes match those of the stacks and their cards.
    _placeCards.clear();
    for (const auto& stack : _stacksCardsPoints) {
        auto& places = _placeCards.emplace_back();
        for (const auto& point : stack.Points)
            places.push_back(place(point));
    }
}

GameLevelFieldPremadeLevel::GameLevelFieldPremadeLevel(
    Point activeCardPoint, std::vector<StackPoints> stacksCardsPoints, const GameLevelFieldSettings& settings)
    : GameLevelField(settings)
{
    _activeCardPoint = activeCardPoint;
    _stacksCardsPoints = std::move(stacksCardsPoints);
}

GameLevelFieldRandomGeneratedLevel::GameLevelFieldRandomGeneratedLevel(
    int countCards, const GameLevelFieldSettings& settings, Core::RandomSource& random)
    : GameLevelField(settings)
    , _random(random)
{
    if (countCards == 0) {
        // A count that two entries share has two places in this draw. Without entries the count
        // stays 0 and the search below finds nothing.
        auto counts = _settings.GetAvailableCountCards();
        if (!counts.empty())
            countCards = counts[static_cast<std::size_t>(_random.GetRandomValue(static_cast<int>(counts.size())))];
    }
    // Stored before the search, so CountCards still reports the requested count when there is no
    // layout and the constructor returns early.
    _countCards = countCards;

    auto found = FindCountWithLayouts(countCards);
    if (!found) {
        Engine::Log::Error(Engine::Str("GameLevelField: ", Engine::Resources::SettingsFile(_settings.ResourceName),
            " holds no layout at all; the level of ", countCards, " cards has an empty table"));
        return;
    }
    if (*found != countCards) {
        Engine::Log::Warning(Engine::Str("GameLevelField: ", Engine::Resources::SettingsFile(_settings.ResourceName),
            " has no layout for ", countCards, " cards; the level takes one of ", *found, " cards"));
        _countCards = *found;
    }
    VariantField variant = GetVariantField(_countCards);
    _activeCardPoint = variant.ActiveCardPoint;
    _stacksCardsPoints = std::move(variant.StacksPoints);
}

std::optional<int> GameLevelFieldRandomGeneratedLevel::FindCountWithLayouts(int countCards) const
{
    std::optional<int> best;
    for (const auto& entry : _settings.variantsFieldByCountCards) {
        if (entry.VariantsField.empty())
            continue;
        int distance = std::abs(entry.CountCards - countCards);
        // On a tie the smaller count wins whatever the order of the entries: for 15 cards with
        // layouts for 20 and 10, both 5 away, the result is 10.
        if (!best || distance < std::abs(*best - countCards)
            || (distance == std::abs(*best - countCards) && entry.CountCards < *best))
            best = entry.CountCards;
    }
    return best;
}

// Draws twice from the random source, first the variant and then its form; swapping the draws
// would change what a given random sequence produces. A count without variants gives a default
// variant and draws nothing.
GameLevelFieldRandomGeneratedLevel::VariantField GameLevelFieldRandomGeneratedLevel::GetVariantField(int countCards)
{
    const auto& variants = _settings.GetVariantsField(countCards);
    if (variants.empty())
        return {};
    const VariantField& variant
        = variants[static_cast<std::size_t>(_random.GetRandomValue(static_cast<int>(variants.size())))];
    int forms = FormsCount(variant.RotateFieldType);
    return GetForm(variant, _random.GetRandomValue(forms), _settings.rows, _settings.columns);
}

// The lists are static, so the returned references stay valid. A type other than All gets no turn
// and the half turn.
const std::vector<int>& GameLevelFieldRandomGeneratedLevel::AllowedTurns(RotateFieldType type)
{
    static const std::vector<int> all { 0, 1, 2, 3 };
    static const std::vector<int> axis { 0, 2 };
    return type == RotateFieldType::All ? all : axis;
}

// With four allowed turns, forms 0 to 3 are the turns, 4 the left-right mirror and 5 the
// top-bottom one. With two, form 1 is the half turn and the mirrors are 2 and 3.
GameLevelFieldRandomGeneratedLevel::VariantField GameLevelFieldRandomGeneratedLevel::GetForm(
    const VariantField& variant, int form, int rows, int columns)
{
    const auto& turns = AllowedTurns(variant.RotateFieldType);
    int count = static_cast<int>(turns.size());
    if (form < count) {
        VariantField turned = variant;
        for (int i = 0; i < turns[static_cast<std::size_t>(form)]; ++i)
            turned = RotateVariantField(turned, rows);
        return turned;
    }
    if (form == count)
        return GetMirrorYVariantField(variant, columns);
    return GetMirrorXVariantField(variant, rows);
}

GameLevelFieldRandomGeneratedLevel::VariantField GameLevelFieldRandomGeneratedLevel::RotateVariantField(
    const VariantField& variant, int rows)
{
    // With 5 rows, (1, 0) becomes (0, 3), and four turns bring a cell back to where it began.
    return MapPoints(variant, [rows](const Point& p) { return Point { p.y, rows - 1 - p.x }; });
}

GameLevelFieldRandomGeneratedLevel::VariantField GameLevelFieldRandomGeneratedLevel::GetMirrorYVariantField(
    const VariantField& variant, int columns)
{
    return MapPoints(variant, [columns](const Point& p) { return Point { p.x, columns - 1 - p.y }; });
}

GameLevelFieldRandomGeneratedLevel::VariantField GameLevelFieldRandomGeneratedLevel::GetMirrorXVariantField(
    const VariantField& variant, int rows)
{
    return MapPoints(variant, [rows](const Point& p) { return Point { rows - 1 - p.x, p.y }; });
}

}
