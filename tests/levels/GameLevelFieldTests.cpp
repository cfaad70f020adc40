/*
 * Checks how a card layout is chosen, turned and placed on the screen. Layouts are points on a
 * grid, with x counting rows downwards and y counting columns across. A generated field draws one
 * from the settings by card count and then one of its turned or mirrored forms, while a premade
 * field keeps the layout it is given. GeneratePositionCards then turns the points of either kind
 * into world positions, fitted to the screen's width and safe area. The last part checks the
 * ranges that settings are read with.
 */
#include "levels/GameLevelField.h"

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "tests/core/helpers/BoundCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace MyGame::Level::GameLevel::Field;
using MyGame::Core::RandomSource;
using Generated = GameLevelFieldRandomGeneratedLevel;
using VariantField = GameLevelFieldSettings::VariantField;

VariantField Variant(RotateFieldType type, Point active, std::vector<StackPoints> stacks)
{
    return VariantField { type, active, std::move(stacks) };
}

// Settings with only the grid size set; the rest keep their defaults, which include no layouts.
GameLevelFieldSettings Grid(int rows, int columns)
{
    GameLevelFieldSettings settings;
    settings.rows = rows;
    settings.columns = columns;
    return settings;
}

// A card area from (-2, 3) to (2, -3): on a 5 x 5 grid cells step 1 across and 1.5 down.
GameLevelFieldSettings GridWithArea(int rows, int columns)
{
    auto settings = Grid(rows, columns);
    // Five cells have four steps between them: (2 - -2) / 4 = 1 across and (-3 - 3) / 4 = -1.5
    // down, negative because world y points up while rows count downwards.
    settings.areaCardsStartX = -2;
    settings.areaCardsEndX = 2;
    settings.areaCardsStartY = 3;
    settings.areaCardsEndY = -3;
    return settings;
}

TEST(GameLevelField, TurnsAndMirrorsOnAFiveByFiveGrid)
{
    enum class Form { Turn, MirrorY, MirrorX, HalfTurn };
    struct Case {
        Form form;
        Point from;
        Point to;
    };
    // On five cells the last index is 4. A turn takes (x, y) to (y, 4 - x), so (2, 1) becomes (1,
    // 2). MirrorY takes y to 4 - y and MirrorX takes x to 4 - x, which leaves the middle row 2
    // where it is.
    const Case cases[] = {
        { Form::Turn, { 0, 0 }, { 0, 4 } },
        { Form::Turn, { 0, 4 }, { 4, 4 } },
        { Form::Turn, { 2, 1 }, { 1, 2 } },
        { Form::HalfTurn, { 2, 1 }, { 2, 3 } },
        { Form::HalfTurn, { 0, 1 }, { 4, 3 } },
        { Form::MirrorY, { 2, 1 }, { 2, 3 } },
        { Form::MirrorX, { 1, 3 }, { 3, 3 } },
        { Form::MirrorX, { 2, 1 }, { 2, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.form) << " " << c.from);
        // The same point serves as the active card and twice in a stack, so one expected value
        // shows that all of them move alike.
        VariantField variant = Variant(RotateFieldType::All, c.from, { StackPoints { { c.from, c.from } } });
        VariantField moved;
        switch (c.form) {
        case Form::Turn:
            moved = Generated::RotateVariantField(variant, 5);
            break;
        case Form::HalfTurn:
            // A half turn is two quarter turns: (0, 1) goes to (1, 4) and then to (4, 3).
            moved = Generated::RotateVariantField(Generated::RotateVariantField(variant, 5), 5);
            break;
        case Form::MirrorY:
            moved = Generated::GetMirrorYVariantField(variant, 5);
            break;
        case Form::MirrorX:
            moved = Generated::GetMirrorXVariantField(variant, 5);
            break;
        }
        EXPECT_EQ(moved.ActiveCardPoint, c.to);
        EXPECT_EQ(moved.StacksPoints, (std::vector<StackPoints> { StackPoints { { c.to, c.to } } }));
        EXPECT_EQ(moved.RotateFieldType, RotateFieldType::All);
        // The forms are made as copies; the variant passed in stays as it was.
        EXPECT_EQ(variant.ActiveCardPoint, c.from);
    }
}

TEST(GameLevelField, PointsOfDifferentStacks)
{
    struct Case {
        Point a, b;
        bool different;
    };
    // Points can share a stack while they are at most 2 rows and 1 column apart, in either order.
    // (0, 0) and (2, 1) are just within both limits; 3 rows or 2 columns are too far.
    const Case cases[] = {
        { { 0, 0 }, { 2, 1 }, false },
        { { 0, 0 }, { 3, 0 }, true },
        { { 0, 0 }, { 0, 2 }, true },
        { { 3, 0 }, { 0, 0 }, true },
        { { 0, 2 }, { 0, 0 }, true },
        { { 2, 1 }, { 0, 0 }, false },
        { { 4, 4 }, { 4, 4 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameLevelField::IsPointsDifferentStacks(c.a, c.b), c.different) << c.a << " " << c.b;
}

// A variant whose six forms all differ, so a draw can be told apart by its result.
const VariantField Lopsided
    = Variant(RotateFieldType::All, { 2, 1 }, { StackPoints { { Point { 0, 0 }, Point { 0, 1 } } } });

TEST(GameLevelFieldRandomGeneratedLevel, DrawsEveryFormOfItsTypeEvenly)
{
    for (auto type : { RotateFieldType::All, RotateFieldType::AxisY, RotateFieldType::AxisX }) {
        SCOPED_TRACE(static_cast<int>(type));
        // A copy, as the turn type is changed for each round while Lopsided is shared.
        VariantField variant = Lopsided;
        variant.RotateFieldType = type;
        auto settings = Grid(5, 5);
        // A single variant for 2 cards leaves the form as the only thing that chance decides.
        settings.variantsFieldByCountCards = { { 2, { variant } } };

        int forms = Generated::FormsCount(type);
        EXPECT_EQ(forms, type == RotateFieldType::All ? 6 : 4);
        std::map<int, int> drawn;
        RandomSource random(7);
        const int draws = 1200;
        for (int i = 0; i < draws; ++i) {
            Generated field(2, settings, random);
            int form = 0;
            // Looks for the form with the same stacks. Reaching forms means that none matched, and
            // the ASSERT stops the test before such a draw is counted.
            while (form < forms && Generated::GetForm(variant, form, 5, 5).StacksPoints != field.StacksCardsPoints())
                ++form;
            ASSERT_LT(form, forms) << "a layout that is no form of the variant";
            ++drawn[form];
        }
        EXPECT_EQ(static_cast<int>(drawn.size()), forms);
        // Six forms share 1200 draws at 200 each, give or take 50; four forms get 300 each, give
        // or take 75.
        for (auto [form, count] : drawn)
            EXPECT_NEAR(count, draws / forms, draws / forms / 4) << "form " << form;
        // Drawing must not turn the stored variant itself, or later draws would start from a
        // layout already turned.
        EXPECT_EQ(settings.variantsFieldByCountCards[0].VariantsField[0], variant);
    }
    // Form 0 is the layout as it stands.
    EXPECT_EQ(Generated::GetForm(Lopsided, 0, 5, 5), Lopsided);
}

TEST(GameLevelFieldRandomGeneratedLevel, CountsWithoutLayoutsTakeTheNearestCount)
{
    auto settings = Grid(5, 5);
    // Makes a layout with the given number of one-card stacks, so the size of the result tells
    // which count it was taken from.
    auto one = [](int stacks) {
        std::vector<StackPoints> points;
        for (int i = 0; i < stacks; ++i)
            points.push_back(StackPoints { { Point { 0, i * 2 } } });
        return std::vector<VariantField> { Variant(RotateFieldType::AxisY, { 4, 4 }, points) };
    };
    settings.variantsFieldByCountCards = { { 1, one(1) }, { 3, one(3) }, { 4, {} }, { 5, one(5) } };
    struct Case {
        int asked;
        int taken;
        bool warned;
    };
    // On a tie the lower count wins: 2 lies between 1 and 3 and takes 1, and 4, listed with no
    // layouts, takes 3 rather than 5. Counts outside the list take its nearest end, so 9 gives 5
    // and -1 gives 1.
    const Case cases[] = { { 3, 3, false }, { 2, 1, true }, { 4, 3, true }, { 9, 5, true }, { -1, 1, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        Engine::LogCapture log;
        RandomSource random(3);
        Generated field(c.asked, settings, random);
        EXPECT_EQ(field.CountCards(), c.taken);
        EXPECT_EQ(field.StacksCardsPoints().size(), static_cast<std::size_t>(c.taken));
        EXPECT_EQ(log.Contains(std::string("has no layout for ") + std::to_string(c.asked) + " cards"), c.warned);
    }

    // A count of 0 asks for one drawn at random. The four listed counts give three results, as 4
    // falls back to 3, which gives 3 two ways to come up.
    RandomSource random(4);
    std::map<int, int> counts;
    Engine::LogCapture quiet;
    for (int i = 0; i < 200; ++i)
        ++counts[Generated(0, settings, random).CountCards()];
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_GT(counts[3], counts[1]) << "the count 4 has no layout and takes 3";

    // With no layouts there is nothing to fall back to: the field stays empty and one error is
    // logged.
    Engine::LogCapture log;
    Generated empty(6, Grid(5, 5), random);
    EXPECT_TRUE(empty.StacksCardsPoints().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "holds no layout at all"), 1);
}

TEST(GameLevelFieldPremadeLevel, KeepsItsOwnLayoutUnturned)
{
    auto settings = Grid(5, 5);
    std::vector<StackPoints> stacks { StackPoints { { Point { 0, 0 }, Point { 1, 0 } } },
        StackPoints { { Point { 4, 3 } } } };
    // No generator is passed in, so nothing here can be drawn or turned.
    GameLevelFieldPremadeLevel field({ 2, 1 }, stacks, settings);
    EXPECT_EQ(field.ActiveCardPoint(), (Point { 2, 1 }));
    EXPECT_EQ(field.StacksCardsPoints(), stacks);
}

TEST(GameLevelField, PositionsFitTheScreenWidthAndSafeArea)
{
    auto settings = GridWithArea(5, 5);
    struct Case {
        const char* name;
        int width, height;
        float insetTop, insetBottom;
        float scale;
        Engine::Vector3 first, last;
    };
    // The camera shows 10 units from top to bottom, so 900 pixels of 2000 are 4.5 units. The
    // design is 5.6 units wide, as on the 560 x 1000 screen, and a narrower screen scales by the
    // ratio, about 0.80.
    const float narrow = 4.5f / 5.6f; // 900 x 2000 pixels: the camera shows 4.5 units across
    // A narrow screen pulls the columns together by the factor and spreads the rows by dividing by
    // it: 3 / 0.80 is about 3.73. Insets count as a share of the height. 100 + 60 of 1600 is a
    // tenth, so 2 becomes 1.8 across, and the rows stay on a wide screen. On a narrow one 150 + 50
    // of 2000 is also a tenth and shrinks both, 3 to 2.7.
    const Case cases[] = {
        { "wide, no insets", 1080, 1920, 0, 0, 1, { -2, 3, 0 }, { 2, -3, 0 } },
        { "as wide as the design", 560, 1000, 0, 0, 1, { -2, 3, 0 }, { 2, -3, 0 } },
        { "wide, insets shrink across only", 1000, 1600, 100, 60, 1, { -1.8f, 3, 0 }, { 1.8f, -3, 0 } },
        { "narrow, no insets", 900, 2000, 0, 0, narrow, { -2 * narrow, 3 / narrow, 0 },
            { 2 * narrow, -3 / narrow, 0 } },
        { "narrow with insets", 900, 2000, 150, 50, narrow, { -1.8f * narrow, 2.7f / narrow, 0 },
            { 1.8f * narrow, -2.7f / narrow, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen screen;
        screen.SetSize(c.width, c.height);
        // Top and bottom insets come first; the two at the sides stay 0 in these cases.
        screen.SetSafeAreaInsets({ c.insetTop, c.insetBottom, 0, 0 });
        Engine::Camera camera(screen);
        GameLevelFieldPremadeLevel field({ 2, 2 },
            { StackPoints { { Point { 0, 0 }, Point { 4, 4 } } }, StackPoints { { Point { 0, 4 } } } }, settings);
        field.GeneratePositionCards(screen, camera);

        EXPECT_NEAR(field.ScaleFactor(), c.scale, 1e-5);
        ASSERT_EQ(field.PlaceCards().size(), 2u);
        ASSERT_EQ(field.PlaceCards()[0].size(), 2u);
        auto expectNear = [](Engine::Vector3 actual, Engine::Vector3 expected) {
            EXPECT_NEAR(actual.x, expected.x, 1e-4);
            EXPECT_NEAR(actual.y, expected.y, 1e-4);
            EXPECT_EQ(actual.z, 0);
        };
        expectNear(field.PlaceCards()[0][0], c.first);
        expectNear(field.PlaceCards()[0][1], c.last);
        // Point (0, 4) is the first row and last column, so it takes its x from the last corner
        // and its y from the first. Mixing up rows and columns would show here.
        expectNear(field.PlaceCards()[1][0], { c.last.x, c.first.y, 0 });
        // Cell (2, 2) is the middle one of five by five, halfway between the corners on both axes.
        expectNear(field.PlaceActiveCard(), { (c.first.x + c.last.x) / 2, (c.first.y + c.last.y) / 2, 0 });
    }
}

TEST(GameLevelField, AGridOfOneCellAlongAnAxisHasNoStepOnIt)
{
    // With one cell the step would be divided by 1 - 1 = 0, so it has to be 0 instead. Both
    // points, (0, 3) and (2, 0), then land on the start corner (-2, 3).
    auto settings = GridWithArea(1, 1);
    Engine::Screen screen;
    Engine::Camera camera(screen);
    GameLevelFieldPremadeLevel field({ 0, 0 }, { StackPoints { { Point { 0, 3 }, Point { 2, 0 } } } }, settings);
    field.GeneratePositionCards(screen, camera);
    for (const auto& place : field.PlaceCards()[0]) {
        EXPECT_FLOAT_EQ(place.x, -2);
        EXPECT_FLOAT_EQ(place.y, 3);
    }
}

}

namespace {

// Grid sizes, corners, card counts, turn types and cells, at and past their ranges; a
// cell near the integer limits would overflow when the layout is turned or mirrored.
TEST(GameLevelFieldSettings, NumbersOutsideTheirRangeKeepTheirDefaults)
{
    const std::string file = "settings/GameLevelFieldSettings.json";
    auto base = Engine::Json::parse(R"({"rows": 7, "columns": 7, "variantsFieldByCountCards": [{"CountCards": 1,
        "VariantsField": [{"RotateFieldType": 0, "ActiveCardPoint": {"x": 3, "y": 3},
        "StacksPoints": [{"Points": [{"x": 0, "y": 0}]}]}]}]})");
    const std::string variant = "/variantsFieldByCountCards/0/VariantsField/0";
    // A null range marks a value that is taken. Cells go up to 98, the last index of the largest
    // grid of 99, and are not held to the grid in the same file: 98 passes although this one is 7
    // x 7. Each path changes one number and leaves the rest of the base as it is.
    TestHelpers::CheckBounds(
        base, file,
        {
            { "/rows", "2", nullptr },
            { "/rows", "99", nullptr },
            { "/rows", "1", "2 to 99" },
            { "/rows", "100", "2 to 99" },
            { "/columns", "-5", "2 to 99" },
            { "/columns", "2147483647", "2 to 99" },
            { "/areaCardsStartX", "-100", nullptr },
            { "/areaCardsEndY", "100.5", "-100 to 100" },
            { "/variantsFieldByCountCards/0/CountCards", "52", nullptr },
            { "/variantsFieldByCountCards/0/CountCards", "53", "1 to 52" },
            { "/variantsFieldByCountCards/0/CountCards", "2000000000", "1 to 52" },
            { "/variantsFieldByCountCards/0/VariantsField/0/RotateFieldType", "2", nullptr },
            { "/variantsFieldByCountCards/0/VariantsField/0/RotateFieldType", "3", "0 to 2" },
            { "/variantsFieldByCountCards/0/VariantsField/0/ActiveCardPoint/x", "98", nullptr },
            { "/variantsFieldByCountCards/0/VariantsField/0/ActiveCardPoint/x", "-1", "0 to 98" },
            { "/variantsFieldByCountCards/0/VariantsField/0/ActiveCardPoint/y", "2147483647", "0 to 98" },
            { "/variantsFieldByCountCards/0/VariantsField/0/StacksPoints/0/Points/0/x", "-2147483648", "0 to 98" },
        },
        [&](const Engine::Json& json, Engine::ContentProblems& problems) {
            // The problems object collects the refusals, and the settings returned are written
            // back to JSON for the comparison.
            return GameLevelFieldSettings::FromJson(json, file, problems);
        },
        [](const GameLevelFieldSettings& settings) { return settings.ToJson(); });
}

}
