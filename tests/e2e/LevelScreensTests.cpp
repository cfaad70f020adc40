/*
 * Takes pictures of levels in play and writes them as PNG files. For each combination of screen
 * shape, language and level type the test creates a fresh stage, makes two predictions and
 * captures the table; for one type it also captures a third card in flight. An ordinary run covers
 * one combination and saves two pictures. An updating run covers 2 shapes, 2 languages and 5
 * types, which makes 20 tables and 4 flights, each also copied to docs.
 */
#include "engine/backend/sdl/SdlBackend.h"
#include "levelplay/CardBehaviour.h"
#include "tests/e2e/helpers/LevelStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TestHelpers;
using MyGame::Level::LevelType;

struct Shape {
    int width;
    int height;
    Engine::SafeAreaInsets insets;
};

struct TypeShot {
    LevelType type;
    const char* name;
};

// The order matters: an ordinary run takes the first entry alone, and that is also the type whose
// flight is captured.
const TypeShot Types[] = {
    { LevelType::All, "All" },
    { LevelType::BigOrLessAndBlackOrRed, "BigOrLessAndBlackOrRed" },
    { LevelType::BlackOrRed, "BlackOrRed" },
    { LevelType::BigOrLess, "BigOrLess" },
    { LevelType::Suits, "Suits" },
};

// The first prediction button of each level type.
const char* FirstButton(LevelType type)
{
    // The types that end up in the default all have the Big button.
    switch (type) {
    case LevelType::BlackOrRed:
        return "Red";
    case LevelType::Suits:
        return "Hearts";
    default:
        return "Big";
    }
}

// A failed ASSERT returns from this function only, so the test goes on with its next picture. A
// null docs means the build folder alone.
void Keep(Engine::SdlBackend& backend, Engine::World& world, const std::filesystem::path& out,
    const std::filesystem::path* docs, const std::string& file)
{
    auto frame = backend.CaptureFrame(world);
    ASSERT_TRUE(frame.has_value());
    std::set<std::uint32_t> colours(frame->argb.begin(), frame->argb.end());
    EXPECT_GT(colours.size(), 500u) << file << ": the frame is nearly blank";
    EXPECT_TRUE(Engine::SavePng(*frame, (out / file).string()));
    if (docs) {
        EXPECT_TRUE(Engine::SavePng(*frame, (*docs / file).string()));
    }
}

// The table mid-level for each level type, and a card in flight, through the offscreen
// software renderer into the build folder. TURNUP_UPDATE_SCREENS=1 takes them in English
// and Russian on a 9:16 and a 9:21 phone and keeps them in docs/screens/, to be looked at.
TEST(LevelScreens, TheTableMidLevelForEveryLevelType)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    namespace fs = std::filesystem;
    fs::path out = fs::path(TURNUP_BINARY_DIR) / "screens";
    fs::create_directories(out);
    const char* update = std::getenv("TURNUP_UPDATE_SCREENS");
    bool keep = update && std::string(update) == "1";
    fs::path docs = fs::path(TURNUP_ASSETS_DIR).parent_path() / "docs" / "screens";
    std::vector<Shape> shapes { { 1080, 1920, {} } };
    std::vector<const char*> locales { "en" };
    std::vector<TypeShot> types { Types[0] };
    if (keep) {
        shapes.push_back({ 1080, 2520, { 110, 70, 0, 0 } });
        locales.push_back("ru");
        types.assign(std::begin(Types), std::end(Types));
    }
    for (const Shape& shape : shapes) {
        // The size is fixed when a backend is created, so each shape gets its own, shared by its
        // languages and types.
        auto backend = Engine::SdlBackend::Create({ shape.width, shape.height, "Turnup", false });
        ASSERT_NE(backend, nullptr);
        for (const char* locale : locales)
            for (const TypeShot& type : types) {
                std::string suffix = Engine::Str(locale, "-", shape.width, "x", shape.height, ".png");
                SCOPED_TRACE(Engine::Str(type.name, " ", suffix));
                // The stage gets the same size as the backend, so that the layout matches the
                // captured frame.
                LevelStage stage(GeneratedLevel(type.type, 9), 5,
                    { static_cast<float>(shape.width), static_cast<float>(shape.height) }, shape.insets, locale);
                ASSERT_TRUE(stage.WaitForDeal());
                ASSERT_TRUE(stage.Predict(FirstButton(type.type)));
                // Two predictions cannot lose the level, as that takes three misses, so the table
                // is still in play whatever cards were generated.
                ASSERT_TRUE(stage.Predict(FirstButton(type.type)));
                // Let the coin pop-up pass.
                stage.scene.WaitSeconds(1.2);
                Keep(*backend, stage.host.world, out, keep ? &docs : nullptr,
                    Engine::Str("Level-", type.name, "-", suffix));
                // The flight's file name carries no type, so a second type would overwrite the
                // picture of the first.
                if (type.type != LevelType::All)
                    continue;
                // Half-way through the flight onto the pile: the flip and the answer take 0.96 s.
                ASSERT_TRUE(stage.scene.Tap(FirstButton(type.type)));
                // 1.36 seconds after the tap, which is 0.4 seconds into the flight.
                stage.scene.WaitSeconds(0.36 + 0.6 + 0.4);
                Keep(*backend, stage.host.world, out, keep ? &docs : nullptr, "Level-Flight-" + suffix);
            }
    }
}

}
