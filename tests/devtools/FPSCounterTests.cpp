#include "devtools/FPSCounter.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

namespace {

using MyGame::Devtools::FPSCounter;

TEST(FPSCounter, LabelOfAPhoneScreen)
{
    Engine::Rect box = FPSCounter::LabelBox(1080, 1920);
    EXPECT_FLOAT_EQ(box.x, 189);
    EXPECT_FLOAT_EQ(box.y, 0);
    EXPECT_FLOAT_EQ(box.width, 162);
    EXPECT_FLOAT_EQ(box.height, 81);
    EXPECT_EQ(FPSCounter::LabelFontSize(1080, 1920), 48);
}

TEST(FPSCounter, MeasuresFramesOfRealTimeOnceASecond)
{
    Engine::Headless host(1.0f / 50);
    auto& counter = host.world.CreateObject("[FPSCounter]").AddComponent<FPSCounter>();
    // The first measurement comes at once, over no time at all: it keeps the value it had.
    EXPECT_EQ(counter.GetFpsValue(), 0);
    host.driver.Step(51);
    EXPECT_NEAR(counter.GetFpsValue(), 50, 1);
}

TEST(FPSCounter, OneAtATimeAndANewOneAfterTheFirstWent)
{
    Engine::Headless host;
    Engine::GameObject& first = host.world.CreateObject("[FPSCounter]");
    first.AddComponent<FPSCounter>();
    Engine::GameObject& second = host.world.CreateObject("[FPSCounter] 2");
    second.AddComponent<FPSCounter>();
    // The second goes at once and is freed in the frame: only a weak reference may ask after it.
    Engine::WeakRef<Engine::GameObject> secondRef = Engine::RefTo(second);
    host.driver.Step(1);
    EXPECT_FALSE(secondRef) << "the second counter destroyed itself";
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_TRUE(FPSCounter::Exists(host.world));

    // A restart destroys the core's objects; the next core's counter must appear.
    host.world.Destroy(first);
    host.driver.Step(1);
    EXPECT_FALSE(FPSCounter::Exists(host.world));
    Engine::GameObject& third = host.world.CreateObject("[FPSCounter]");
    third.AddComponent<FPSCounter>();
    host.driver.Step(1);
    EXPECT_FALSE(third.IsDestroyed());
}

}
