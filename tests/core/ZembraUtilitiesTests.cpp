/*
 * Checks number grouping, screen size and orientation, enum listing and the unsafe height of a
 * screen. The screen helpers take no screen as an argument: they read the one of the running host,
 * and without a host they report a size of zero and neither orientation.
 */
#include "core/utilities/ZembraUtilities.h"

#include "core/utilities/SaveArea.h"
#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace {

using MyGame::Core::ZembraUtilities;

TEST(ZembraUtilities, GetGivenValueGroupsLargeNumbers)
{
    struct Case {
        int count;
        const char* separator;
        const char* text;
    };
    // Grouping starts at 10000, so 9999 stays whole, and negative numbers are not grouped at any
    // size. Zeros inside a group are kept: 100005 gives "100.005", not "100.5".
    const Case cases[] = {
        { 0, ",", "0" },
        { 999, ",", "999" },
        { 9999, ",", "9999" },
        { 10000, ",", "10,000" },
        { 10000, " ", "10 000" },
        { 10000, "", "10000" },
        { 1234567, ",", "1,234,567" },
        { 1000000, ",", "1,000,000" },
        { 100005, ".", "100.005" },
        { INT_MAX, ",", "2,147,483,647" },
        { -5, ",", "-5" },
        { -1234567, ",", "-1234567" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZembraUtilities::GetGivenValue(c.count, c.separator), c.text)
            << c.count << " '" << c.separator << "'";
}

TEST(ZembraUtilities, ScreenHelpersReadTheCurrentScreen)
{
    // These checks have to come before the host is made, as they cover the case with no screen to
    // read.
    EXPECT_EQ(ZembraUtilities::GetGameSize(), (Engine::Vector2 { 0, 0 }));
    EXPECT_FALSE(ZembraUtilities::IsPortrait());
    EXPECT_FALSE(ZembraUtilities::IsLandscape());

    Engine::Headless host;
    struct Case {
        int width;
        int height;
        bool portrait;
        bool landscape;
    };
    // A square screen is neither portrait nor landscape, so one result cannot be had by negating
    // the other.
    const Case cases[] = { { 1080, 1920, true, false }, { 1920, 1080, false, true }, { 800, 800, false, false } };
    for (const auto& c : cases) {
        host.world.GetScreen().SetSize(c.width, c.height);
        EXPECT_EQ(ZembraUtilities::GetGameSize(), (Engine::Vector2 { float(c.width), float(c.height) }));
        EXPECT_EQ(ZembraUtilities::IsPortrait(), c.portrait);
        EXPECT_EQ(ZembraUtilities::IsLandscape(), c.landscape);
    }
    EXPECT_EQ(ZembraUtilities::FullDefaultSizeScreen, (Engine::Vector2 { 5.6f, 10.0f }));
}

// The numbers are out of order on purpose: sorting by value would put Light first and fail the
// test.
enum class Shade { Dark = 3, Light = 1, Mid = 7 };
// The unnamed parameter just selects the overload for this enum; its value is not used.
constexpr std::array<Shade, 3> AllValues(Shade)
{
    return { Shade::Dark, Shade::Light, Shade::Mid };
}

TEST(ZembraUtilities, GetEnumAsArrayListsValuesInDeclarationOrder)
{
    EXPECT_EQ(ZembraUtilities::GetEnumAsArray<Shade>(), (std::vector<Shade> { Shade::Dark, Shade::Light, Shade::Mid }));
}

TEST(SaveArea, TopIsTheWholeUnsafeHeightReadAtEachAccess)
{
    Engine::Screen screen;
    screen.SetSize(1080, 2340);
    // Made before the insets are set, so a height remembered from construction would still be 0
    // below. The expected 195 is 132 + 63, all of it counted at the top, which leaves 0 for the
    // bottom.
    MyGame::Core::SaveArea area(screen);
    EXPECT_FLOAT_EQ(area.Top(), 0);
    screen.SetSafeAreaInsets({ 132, 63, 0, 0 });
    EXPECT_FLOAT_EQ(area.Top(), 195);
    EXPECT_FLOAT_EQ(area.Bottom(), 0);
}

}
