/*
 * Steps a headless host by hand and checks the clocks it drives: scaled game time, unscaled real
 * time, the wall clock and the frame count. No test waits for actual time to pass, so the results
 * are repeatable.
 */
#include "engine/Time.h"

#include "engine/Log.h"
#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(Time, FramesAdvanceGameAndRealTime)
{
    Engine::Headless host(0.1f);
    const Engine::Time& time = host.world.GetTime();
    Engine::WallTime wallStart = time.Now();

    host.driver.Step(10);
    EXPECT_EQ(time.GetFrameCount(), 10);
    EXPECT_NEAR(time.GetTime(), 1.0, 1e-5);
    EXPECT_NEAR(time.GetRealTime(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.1f);

    // The scale affects later frames alone: ten more add 0.5 to game time but a full 1.0 to real
    // time.
    host.world.GetTime().SetTimeScale(0.5f);
    host.driver.Step(10);
    EXPECT_NEAR(time.GetTime(), 1.5, 1e-5);
    EXPECT_NEAR(time.GetRealTime(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.GetRealDeltaTime(), 0.1f);

    auto wallElapsed = std::chrono::duration<double>(time.Now() - wallStart).count();
    EXPECT_NEAR(wallElapsed, 2.0, 1e-5) << "the driver moves the fake wall clock with real time";
}

TEST(Time, TimeScaleRefusesNegativeValues)
{
    Engine::Headless host;
    Engine::LogCapture log;
    host.world.GetTime().SetTimeScale(-1);
    EXPECT_FLOAT_EQ(host.world.GetTime().GetTimeScale(), 1.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "SetTimeScale"), 1);
    // Zero is accepted, unlike a negative value, and holds game time still while frames go on.
    host.world.GetTime().SetTimeScale(0);
    host.driver.Step(3);
    EXPECT_EQ(host.world.GetTime().GetTime(), 0.0);
}

TEST(Time, WallClockCanJumpWithoutFrames)
{
    Engine::Headless host;
    auto before = host.world.GetTime().Now();
    host.clock.Advance(3600);
    EXPECT_EQ(host.world.GetTime().Now() - before, std::chrono::hours(1));
    EXPECT_EQ(host.world.GetTime().GetFrameCount(), 0);
}

TEST(FrameDriver, RunForCoversTheTimeInWholeFrames)
{
    Engine::Headless host;
    host.driver.RunFor(0.5);
    EXPECT_EQ(host.world.GetTime().GetFrameCount(), 30);
    // A remainder shorter than a frame still costs a whole one.
    host.driver.RunFor(0.001);
    EXPECT_EQ(host.world.GetTime().GetFrameCount(), 31);
    int frames = 0;
    // The condition is tested before each step: three false answers give three frames, and the
    // fourth test ends the run at 31 + 3 = 34.
    EXPECT_TRUE(host.driver.StepUntil([&] { return ++frames > 3; }, 10));
    EXPECT_EQ(host.world.GetTime().GetFrameCount(), 34);
}

}
