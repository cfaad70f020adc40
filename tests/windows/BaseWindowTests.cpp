/*
 * Checks how window animations scale a part and report their end, then the window itself through a
 * windows host. Time moves when a test drives the headless clock, so scales and callbacks are read
 * at chosen moments. The window tests open windows through the manager and tap buttons by path.
 */
#include "windows/AnimationEmpty.h"
#include "windows/AnimationScaleXY.h"

#include "engine/GameObject.h"
#include "engine/backend/null/Headless.h"
#include "tests/windows/helpers/WindowsHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Zembra::Main::Windows;

struct StretchCase {
    const char* name;
    Engine::Vector2 screen;
    // No value falls back to 16:9, while a zero size means there is nothing to compare with and
    // gives 1.
    std::optional<Engine::Vector2> reference;
    float factor;
};

const StretchCase StretchCases[] = {
    { "a longer phone than 16:9, no scaler", { 1080, 2340 }, std::nullopt, 0.8205128f },
    { "the reference shape keeps its size", { 1080, 1920 }, Engine::Vector2 { 1080, 1920 }, 1 },
    { "a shorter screen keeps its size", { 1200, 1600 }, Engine::Vector2 { 1080, 1920 }, 1 },
    { "a longer screen than the reference", { 1080, 2520 }, Engine::Vector2 { 1080, 1920 }, 0.7619048f },
    { "landscape against a portrait reference", { 1920, 1080 }, Engine::Vector2 { 1080, 1920 }, 0.31640625f },
    { "no screen to adapt to", { 0, 1920 }, std::nullopt, 1 },
    { "no reference to adapt to", { 1080, 2340 }, Engine::Vector2 { 0, 0 }, 1 },
};

TEST(AnimationEmpty, StretchShrinksWindowsOnScreensLongerThanTheReference)
{
    for (const StretchCase& stretch : StretchCases) {
        SCOPED_TRACE(stretch.name);
        EXPECT_NEAR(AnimationEmpty::StretchFactor(stretch.screen, stretch.reference), stretch.factor, 1e-6f);
    }
}

TEST(AnimationEmpty, StretchAppliesToTheShownScaleAndCompletesAtOnce)
{
    Engine::Headless host;
    host.world.GetScreen().SetSize(1080, 2340);
    Engine::GameObject& part = host.world.CreateObject("Part");
    part.GetTransform().SetLocalScale({ 2, 2, 1 });
    AnimationEmpty animation(host.world);
    animation.Initialize(part, WindowResolutionAdaptationType::Stretch);
    int shown = 0, hidden = 0;
    animation.Show([&] { ++shown; });
    animation.Hide([&] { ++hidden; });
    // The clock has not been driven, so both callbacks ran inside the calls. The part's own scale
    // is the base: 2 * 0.8205 = 1.641.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(part.GetTransform().GetLocalScale().x, 2 * 0.8205128f, 1e-5f);
}

TEST(AnimationScaleXY, GrowsPastItsSizeAndSettlesThenShrinksToNothing)
{
    Engine::Headless host(1.0f / 100);
    Engine::GameObject& part = host.world.CreateObject("Part");
    AnimationScaleXY animation(host.world);
    animation.Initialize(part, WindowResolutionAdaptationType::Disabled);
    bool shown = false;
    animation.Show([&] { shown = true; });
    EXPECT_EQ(part.GetTransform().GetLocalScale().x, 0);
    host.driver.RunFor(0.25);
    // The peak comes about 0.25 s in; the tolerance allows for a frame that does not land exactly
    // on it.
    EXPECT_NEAR(part.GetTransform().GetLocalScale().x, AnimationScaleXY::ScaleAddition, 0.02f);
    EXPECT_FALSE(shown);
    host.driver.RunFor(0.16);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(part.GetTransform().GetLocalScale().y, 1, 1e-5f);

    bool hidden = false;
    animation.Hide([&] { hidden = true; });
    host.driver.RunFor(0.15);
    EXPECT_NEAR(part.GetTransform().GetLocalScale().x, AnimationScaleXY::ScaleAddition, 0.02f);
    // Hiding peaks earlier, at about 0.15 s, and like showing is over by 0.41 s.
    host.driver.RunFor(0.26);
    EXPECT_TRUE(hidden);
    EXPECT_NEAR(part.GetTransform().GetLocalScale().x, 0, 1e-5f);
}

TEST(BaseWindow, ButtonsInsidePartsThatStartSwitchedOffAreBoundToo)
{
    TestHelpers::WindowsHost host;
    bool submitted = false;
    Options options;
    options.ExecuteOnSubmitActionWindow = [&] { submitted = true; };
    host.manager->ShowWindow("A", std::move(options));
    host.host.driver.Step(4);
    BaseWindow* window = host.Window("A");
    ASSERT_NE(window, nullptr);
    // Switched on after the window was shown, so the tap works only if the button was bound while
    // its parent was off.
    window->GetGameObject().FindChild("Panel/Hidden")->SetActive(true);
    host.host.driver.Step();
    ASSERT_TRUE(host.scene.Tap("A/Panel/Hidden/HiddenSubmit"));
    EXPECT_TRUE(submitted);
}

TEST(BaseWindow, ACoveredWindowShowsWithItsAnimationAgain)
{
    TestHelpers::WindowsHost host;
    host.manager->ShowWindow("S");
    // Lets S finish its first show, so the animation seen later is a second one.
    host.scene.WaitSeconds(0.6);
    host.manager->ShowWindow("A");
    host.host.driver.Step(4);
    BaseWindow* covered = host.Window("S");
    EXPECT_FALSE(covered->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(covered->IsActive());
    host.scene.Tap("A/Panel/Submit");
    host.host.driver.Step();
    EXPECT_TRUE(covered->IsInProcess());
    // One frame after the tap on A the same window object is back, with its panel still growing.
    EXPECT_LT(covered->GetGameObject().FindChild("Panel")->GetTransform().GetLocalScale().x, 1);
    host.scene.WaitSeconds(0.5);
    EXPECT_TRUE(covered->IsActive());
    EXPECT_FALSE(covered->IsInProcess());
    EXPECT_NEAR(covered->GetGameObject().FindChild("Panel")->GetTransform().GetLocalScale().x, 1, 1e-5f);
}

}
