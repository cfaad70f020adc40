/*
 * Exercises a swipe control, the adapters that fit objects to the screen's shape, and a button's
 * shared press animation, all on a headless world. The adapter tests size the screen, fill in the
 * component, step the driver once so it takes effect, then read the result. The swipe tests call
 * the drag handlers by hand and raise the windows manager's events to block and release the
 * control.
 */
#include "core/windows/IWindowsManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/backend/null/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "windows/ControlSwipe.h"
#include "windows/OverrideButtonAnimation.h"
#include "windows/PositionAdapter.h"
#include "windows/ScaleAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zembra::Main::Windows;

// The manager's events without windows.
class QuietWindows final : public IWindowsManager {
public:
    // Publishes itself as the current manager; the destructor withdraws it, so no dangling pointer
    // stays behind.
    QuietWindows() { SetInstance(this); }
    ~QuietWindows() override { SetInstance(nullptr); }
    bool HasActiveWindows() const override { return false; }
    std::string NameShowedWindow() const override { return {}; }
    bool ShowWindow(const std::string&, Options, float, bool) override { return false; }
};

// A swipe control on a 1080-pixel-wide screen, with what it raised written down.
struct SwipeHost {
    SwipeHost()
    {
        host.world.GetScreen().SetSize(1080, 1920);
        swipe = &host.world.CreateObject("Canvas").AddComponent<ControlSwipe>();
        // On 1080 px these mean 540 px to end the gesture as a swipe while dragging, 324 px for a
        // release to count as one, and a movement above 40 px in one drag event for a flick.
        swipe->ratioLengthSwipe = 0.5f;
        swipe->ratioLengthSwipeRequired = 0.3f;
        swipe->speed = 40;
        host.driver.Step(1);
    }
    // First, so the quiet manager is published in its world.
    Engine::Headless host;
    // Destroyed before the host, so it is withdrawn while the world still exists.
    QuietWindows windows;
    ControlSwipe* swipe = nullptr;
};

// Plays one gesture from x = 100 through the given positions to a release and returns what the
// control raised. Distances are whole pixels from the start, with "swipe" added when the control
// reports one.
std::vector<std::string> Play(ControlSwipe& swipe, const std::vector<float>& xs)
{
    std::vector<std::string> heard;
    auto a = swipe.OnStartDragEvent.Add([&] { heard.push_back("start"); });
    auto b = swipe.OnDragEvent.Add(
        [&](float d, bool s) { heard.push_back("drag " + std::to_string(int(d)) + (s ? " swipe" : "")); });
    auto c = swipe.OnEndDragEvent.Add(
        [&](float d, bool s) { heard.push_back("end " + std::to_string(int(d)) + (s ? " swipe" : "")); });
    Engine::PointerEventData data;
    data.position = { 100, 500 };
    data.delta = { 5, 0 };
    swipe.OnBeginDrag(data);
    for (float x : xs) {
        data.delta = { x - data.position.x, 0 };
        data.position.x = x;
        swipe.OnDrag(data);
    }
    // Sent even if the gesture has already ended; the control must then stay silent, as the case
    // past half the width expects.
    swipe.OnEndDrag(data);
    return heard;
}

TEST(ControlSwipe, GesturesOnAPhoneWideScreen)
{
    struct Case {
        const char* name;
        std::vector<float> xs;
        std::vector<std::string> expected;
    };
    // Steps of 30 px stay under the speed of 40; 432 px is 40 % of 1080.
    std::vector<float> slow;
    // Runs from 130 to 520; the extra 532 below brings the distance to 432 px, over the 324 for a
    // release but under the 540 that ends a drag.
    for (float x = 130; x <= 532; x += 30)
        slow.push_back(x);
    slow.push_back(532);
    // The flick covers just 90 px, but its last movement is 60, above 40, so the release is a
    // swipe. In the turn back the first movement of 100 would count too, but moving back by 30 and
    // 20 cancels it, and 50 px is too short. An empty list marks the slow case, which is checked
    // by pattern below.
    const std::vector<Case> cases = {
        { "slow drag over 40 %: no swipe while dragging, the release is one", slow, {} },
        { "short flick faster than the speed", { 130, 190 }, { "start", "drag 30", "drag 90", "end 90 swipe" } },
        { "short slow drag", { 130, 160 }, { "start", "drag 30", "drag 60", "end 60" } },
        { "past half the width while dragging: the gesture ends there", { 400, 700, 800 },
            { "start", "drag 300", "drag 600 swipe" } },
        { "a turn back resets the fastest movement", { 200, 170, 150 },
            { "start", "drag 100", "drag 70", "drag 50", "end 50" } },
    };
    for (const Case& c : cases) {
        SwipeHost host;
        auto heard = Play(*host.swipe, c.xs);
        if (c.expected.empty()) {
            ASSERT_GE(heard.size(), 2u) << c.name;
            for (std::size_t i = 1; i + 1 < heard.size(); ++i)
                EXPECT_EQ(heard[i].find("swipe"), std::string::npos) << c.name << ": " << heard[i];
            EXPECT_EQ(heard.back(), "end 432 swipe") << c.name;
        } else {
            EXPECT_EQ(heard, c.expected) << c.name;
        }
    }
}

TEST(ControlSwipe, AWindowShowingEndsTheDragAndBlocksUntilAllWindowsClosed)
{
    SwipeHost host;
    ControlSwipe& swipe = *host.swipe;
    std::vector<std::string> heard;
    auto end = swipe.OnEndDragEvent.Add(
        [&](float d, bool s) { heard.push_back("end " + std::to_string(int(d)) + (s ? " swipe" : "")); });
    Engine::PointerEventData data;
    data.position = { 100, 500 };
    swipe.OnBeginDrag(data);
    data.position.x = 500;
    data.delta = { 400, 0 };
    // 400 px is under 540, so the drag goes on until the window event ends it; being over 324, it
    // ends as a swipe.
    swipe.OnDrag(data);

    host.windows.OnWindowShowingStarted.Emit();
    EXPECT_EQ(heard, (std::vector<std::string> { "end 400 swipe" }));
    EXPECT_FALSE(swipe.IsAllow());
    // The real release comes late and must not raise a second end.
    swipe.OnEndDrag(data);
    swipe.OnBeginDrag(data);
    EXPECT_FALSE(swipe.IsDragging()) << "no new drag while a window shows";
    EXPECT_EQ(heard.size(), 1u);

    host.windows.OnAllWindowsClosed.Emit();
    swipe.OnBeginDrag(data);
    EXPECT_TRUE(swipe.IsDragging());
}

TEST(ScaleAdapter, ShrinksForTheScreensShape)
{
    struct Case {
        int width, height;
        ScaleAdapter::StretchType type;
        float expected;
    };
    // 1080x1920 shows 2 * 5 * 0.5625 = 5.625 world units across, a little more than 5.6, so All
    // and Compression shrink to 0.9956 and Stretching leaves the element alone. At 1080x2520 the
    // width is 4.286 units and Stretching gives 0.765.
    const float nineBySixteen = 5.6f / 5.625f;
    const std::vector<Case> cases = {
        { 1080, 1920, ScaleAdapter::StretchType::All, nineBySixteen },
        { 1080, 1920, ScaleAdapter::StretchType::Compression, nineBySixteen }, // 0.5625 is wider than 0.56
        { 1080, 1920, ScaleAdapter::StretchType::Stretching, 1 },
        { 1080, 2520, ScaleAdapter::StretchType::Stretching, (2 * 5 * 1080.0f / 2520) / 5.6f },
    };
    for (const Case& c : cases) {
        Engine::Headless host;
        host.world.GetScreen().SetSize(c.width, c.height);
        Engine::GameObject& element = host.world.CreateObject("Element");
        auto& adapter = host.world.CreateObject("Adapter").AddComponent<ScaleAdapter>();
        adapter.elements.push_back({ &element.GetTransform(), c.type });
        host.driver.Step(1);
        EXPECT_NEAR(element.GetTransform().GetLocalScale().x, c.expected, 1e-4) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(element.GetTransform().GetLocalScale().z, 1);
    }
}

TEST(PositionAdapter, MovesForATallerScreenAndStaysWithoutAScaler)
{
    struct Case {
        int width, height;
        float reference;
        float expectedY;
    };
    // The position follows height by width: 2.3333 against 1.7778 is 1.3125, which takes 300 to
    // 393.75.
    const std::vector<Case> cases = {
        { 1080, 1920, 1920, 300 }, // the design shape: nothing moves
        { 1080, 2520, 1920, 300 * (2520.0f / 1080) / (1920.0f / 1080) },
        { 1080, 2520, 0, 300 }, // no scaler to compare with
    };
    for (const Case& c : cases) {
        Engine::Headless host;
        host.world.GetScreen().SetSize(c.width, c.height);
        Engine::GameObject& canvas = host.world.CreateObject("Canvas");
        auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
        scaler.SetReferenceResolution({ 1080, c.reference });
        Engine::GameObject& element = host.world.CreateObject("Element");
        element.GetTransform().SetLocalPosition({ 10, 300, 0 });
        auto& adapter = host.world.CreateObject("Adapter").AddComponent<PositionAdapter>();
        // The canvas has its scaler in the last case too; it is the null pointer that switches the
        // move off.
        adapter.canvasScaler = c.reference > 0 ? &scaler : nullptr;
        adapter.elements.push_back(&element.GetTransform());
        host.driver.Step(1);
        EXPECT_NEAR(element.GetTransform().GetLocalPosition().y, c.expectedY, 1e-3) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(element.GetTransform().GetLocalPosition().x, 10);
    }
}

TEST(PositionAdapter, WiderCamerasPushSideObjectsOutwards)
{
    Engine::Headless host;
    host.world.GetScreen().SetSize(1200, 1920); // shows 6.25 world units
    Engine::GameObject& left = host.world.CreateObject("Left");
    left.GetTransform().SetPosition({ -2, 0, 0 });
    Engine::GameObject& right = host.world.CreateObject("Right");
    right.GetTransform().SetPosition({ 2, 0, 0 });
    auto& adapter = host.world.CreateObject("Adapter").AddComponent<PositionAdapter>();
    adapter.elementsX = { &left.GetTransform(), &right.GetTransform() };
    host.driver.Step(1);
    // 6.25 units less 5.6 leaves 0.65, half for each side, so the objects go to -2.325 and 2.325.
    // Both are in one list, yet each moves away from the middle.
    float shift = (2 * 5 * 1200.0f / 1920 - 5.6f) / 2;
    EXPECT_NEAR(left.GetTransform().GetPosition().x, -2 - shift, 1e-4);
    EXPECT_NEAR(right.GetTransform().GetPosition().x, 2 + shift, 1e-4);
}

TEST(OverrideButtonAnimation, GivesTheSharedPressAnimationUnlessTheButtonHasOne)
{
    Engine::LogCapture quiet; // the press clip tints a colour these bare buttons lack
    Engine::Headless host;
    Engine::GameObject& plain = host.world.CreateObject("Plain");
    auto& plainButton = plain.AddComponent<Engine::Button>();
    // Off at first, so the check below shows that the component switches it on.
    plainButton.SetInteractable(false);
    plain.AddComponent<OverrideButtonAnimation>();

    Engine::GameObject& animated = host.world.CreateObject("Animated");
    auto& animatedButton = animated.AddComponent<Engine::Button>();
    animatedButton.SetTransition(Engine::Button::Transition::Animation);
    animated.AddComponent<OverrideButtonAnimation>();

    Engine::GameObject& skipped = host.world.CreateObject("Skipped");
    auto& skippedButton = skipped.AddComponent<Engine::Button>();
    skipped.AddComponent<OverrideButtonAnimation>().disabledComponent = true;

    // Has nothing to act on and must get through the step all the same.
    host.world.CreateObject("No button").AddComponent<OverrideButtonAnimation>();
    host.driver.Step(1);

    EXPECT_EQ(plainButton.GetTransition(), Engine::Button::Transition::Animation);
    EXPECT_TRUE(plainButton.GetInteractableSelf());
    ASSERT_NE(plain.GetComponent<Engine::Animator>(), nullptr);
    EXPECT_NE(plain.GetComponent<Engine::Animator>()->GetController(), nullptr);

    ASSERT_NE(animated.GetComponent<Engine::Animator>(), nullptr) << "an animator is added even then";
    // This button already had the Animation transition, so it is not given the shared controller.
    EXPECT_EQ(animated.GetComponent<Engine::Animator>()->GetController(), nullptr);

    EXPECT_EQ(skippedButton.GetTransition(), Engine::Button::Transition::ColorTint);
    EXPECT_EQ(skipped.GetComponent<Engine::Animator>(), nullptr);
}

}
