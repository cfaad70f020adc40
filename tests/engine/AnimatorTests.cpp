/*
 * Runs animators in a headless world with a fixed frame length and checks which events, property
 * values and warnings come out. Clips are parsed from JSON text in the code or from files in a
 * temporary folder, become named states of a controller, and play when the host's driver steps. A
 * Recorder on the animated object notes events with their frame number and can call back into the
 * animator from inside an event. The expected frame numbers follow from frame length and step
 * count, so changing either means working them out again.
 */
#include "engine/anim/Animator.h"

#include "engine/Log.h"
#include "engine/PropertyTargets.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/backend/null/Headless.h"
#include "tests/engine/helpers/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorState;
using Lines = std::vector<std::string>;

// Gives nullptr when the parsed JSON does not make a usable clip, which AddState turns into a test
// failure. The second argument is a file name made up from the clip's name, as no file is read
// here.
std::shared_ptr<const Engine::AnimationClip> ClipFrom(const std::string& name, const char* json)
{
    auto clip = Engine::AnimationClip::FromJson(Engine::Json::parse(json), name + ".json", name);
    return clip ? std::make_shared<const Engine::AnimationClip>(std::move(*clip)) : nullptr;
}

// Writes "<event>@<frame>" for every event and runs an optional reaction.
class Recorder : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    bool ReceiveAnimationEvent(const std::string& name) override
    {
        // Recorded before the reaction runs, so a reaction that reads heard already finds the
        // current event in it.
        heard.push_back(name + "@" + std::to_string(GetWorld().GetTime().GetFrameCount()));
        // Calling an empty std::function throws, and most tests set no reaction.
        if (react)
            react(name);
        return true;
    }
    Lines heard;
    std::function<void(const std::string&)> react;
};

// A sprite renderer and an image in one, enough for every property a clip drives.
class Look : public Engine::Component,
             public Engine::IOpacityTarget,
             public Engine::IColorTarget,
             public Engine::ISpriteTarget {
public:
    // Opacity has no field of its own: it is the alpha of color, so an opacity track and a color
    // track on one object would write the same number.
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    Engine::Color GetColor() const override { return color; }
    void SetColor(Engine::Color value) override { color = value; }
    const std::string& GetSpriteName() const override { return sprite; }
    void SetSpriteName(const std::string& name) override { sprite = name; }
    Engine::Color color;
    std::string sprite;
};

// The members are built in this order: the object needs the host's world, and both components need
// the object. The animator starts without a controller until AddState or the test hands it one.
struct AnimatorTest : ::testing::Test {
    // A quarter second is exact in binary, so summed frames land exactly on marks such as 0.5 and
    // 1.0.
    Engine::Headless host { 0.25f };
    Engine::GameObject& object = host.world.CreateObject("Card");
    Recorder& recorder = object.AddComponent<Recorder>();
    Animator& animator = object.AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Test");

    void AddState(
        std::string name, std::shared_ptr<const Engine::AnimationClip> clip, std::string next = "", float speed = 1)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on
        // without the state.
        ASSERT_TRUE(clip);
        // Braces evaluate their elements from left to right, so the clip's name is read before the
        // pointer is moved away. Swapping the two would dereference an empty pointer.
        controller->AddState({ std::move(name), clip->GetName(), std::move(clip), speed, std::move(next) });
        animator.SetController(controller);
    }
};

// The events are listed out of time order on purpose: "CompleteAnim" at 1.0 comes first in the
// text but has to fire last.
const char* MarkedClip = R"({
    "length": 1.0,
    "events": [ { "time": 1.0, "name": "CompleteAnim" }, { "time": 0, "name": "Start" },
                { "time": 0.25, "name": "Action1" }, { "time": 0.5, "name": "Action2" } ]
})";

// Played between frames at time 0: an event at t fires in the first frame whose time
// reaches t, exactly once, in time order, however long the frames are.
TEST(AnimatorEvents, FireOncePerPassAtTheirTimesWhateverTheFrameStep)
{
    struct Case {
        float step;
        Lines expected;
    };
    // The frame is the first whose end reaches the mark. With 0.3 s frames the times are 0.3, 0.6,
    // 0.9 and 1.2, so the marks at 0.25, 0.5 and 1.0 fall in frames 1, 2 and 4. "Start" at time 0
    // also waits for frame 1, since Play itself fires nothing.
    const Case cases[] = {
        { 0.05f, { "Start@1", "Action1@5", "Action2@10", "CompleteAnim@20" } },
        { 0.25f, { "Start@1", "Action1@1", "Action2@2", "CompleteAnim@4" } },
        { 0.3f, { "Start@1", "Action1@1", "Action2@2", "CompleteAnim@4" } },
        { 5.0f, { "Start@1", "Action1@1", "Action2@1", "CompleteAnim@1" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Engine::Headless host { c.step };
        Engine::GameObject& object = host.world.CreateObject("Logo");
        Recorder& recorder = object.AddComponent<Recorder>();
        Animator& animator = object.AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>("Logo");
        controller->AddState({ "Show", "Marked", ClipFrom("Marked", MarkedClip), 1, "" });
        animator.SetController(controller);
        // The state was added as plain "Show"; the "BaseLayer." prefix reaches the same state.
        animator.Play("BaseLayer.Show");
        // Covers at least 3 s, for example 12 frames of 0.25 s, although the clip lasts 1 s. With
        // the shorter steps, the frames after the end would show an event that fires twice.
        host.driver.Step(static_cast<int>(std::ceil(3.0f / c.step)));
        EXPECT_EQ(recorder.heard, c.expected);
        EXPECT_TRUE(animator.IsAtEnd());
        // Without a loop the normalized time stops at 1, however much time passes after the end.
        EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 1);
    }
}

// The loading screen's "Static": an end mark in every cycle, also when one frame spans
// several cycles.
TEST_F(AnimatorTest, LoopingClipFiresItsEventsInEveryCycle)
{
    // "CompleteAnim" sits exactly on the length, where one cycle ends and the next begins. It must
    // count for the ending cycle only, or it would be heard twice at each seam.
    AddState("Static", ClipFrom("Static", R"({ "loop": true, "length": 0.5,
        "events": [ { "time": 0.5, "name": "CompleteAnim" }, { "time": 0.25, "name": "Half" } ] })"));
    animator.Play("Static");
    host.driver.Step(4); // 1.0 s: two cycles
    EXPECT_EQ(recorder.heard, (Lines { "Half@1", "CompleteAnim@2", "Half@3", "CompleteAnim@4" }));

    // One frame of 1.25 s covers two and a half cycles of 0.5 s. The marks are passed at 0.25,
    // 0.5, 0.75, 1.0 and 1.25 s, which gives five events in frame 1.
    Engine::Headless slow { 1.25f };
    Engine::GameObject& screen = slow.world.CreateObject("Screen");
    Recorder& heard = screen.AddComponent<Recorder>();
    Animator& looping = screen.AddComponent<Animator>();
    // The same controller now serves two animators in two worlds; the playing position belongs to
    // the animator, not to the controller.
    looping.SetController(controller);
    looping.Play("Static");
    slow.driver.Step(1);
    EXPECT_EQ(heard.heard, (Lines { "Half@1", "CompleteAnim@1", "Half@1", "CompleteAnim@1", "Half@1" }));
    // For a loop the whole part counts finished cycles and the fraction is the place in the
    // current one: 1.25 / 0.5 = 2.5.
    EXPECT_FLOAT_EQ(looping.GetNormalizedTime(), 2.5f);
}

// Show, then Static until asked to hide, then Hide: a handler that plays a state ends the
// old state's events for that frame, and the new one starts where the old one stopped.
TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateTakesOverWithinTheFrame)
{
    // Short frames spread the chain over many steps, while the 10 s frame must run all three
    // states within a single step. The order of events has to be the same in both.
    for (float step : { 0.25f, 10.0f }) {
        SCOPED_TRACE(step);
        Engine::Headless run { step };
        Engine::GameObject& screen = run.world.CreateObject("Screen");
        Recorder& heard = screen.AddComponent<Recorder>();
        Animator& loader = screen.AddComponent<Animator>();
        auto states = std::make_shared<AnimatorController>("Loader");
        states->AddState(
            { "Show", "Show", ClipFrom("Show", R"({ "events": [ { "time": 0.5, "name": "Shown" } ] })"), 1, "" });
        states->AddState({ "Static", "Static",
            ClipFrom("Static", R"({ "loop": true, "events": [ { "time": 0.5, "name": "Cycle" } ] })"), 1, "" });
        states->AddState(
            { "Hide", "Hide", ClipFrom("Hide", R"({ "events": [ { "time": 0.5, "name": "Hidden" } ] })"), 1, "" });
        loader.SetController(states);
        int cycles = 0;
        // The counter goes up only for "Cycle", because && stops at the first false operand. The
        // third cycle starts "Hide", so a fourth "Cycle" would mean that the old state went on
        // firing after Play.
        heard.react = [&](const std::string& name) {
            if (name == "Shown")
                loader.Play("Static");
            else if (name == "Cycle" && ++cycles == 3)
                loader.Play("BaseLayer.Hide");
        };
        loader.Play("Show");
        run.driver.Step(static_cast<int>(std::ceil(6.0f / step)));
        // The frame numbers differ between the two step lengths, so only the names before the '@'
        // are compared.
        Lines names;
        for (const auto& line : heard.heard)
            names.push_back(line.substr(0, line.find('@')));
        EXPECT_EQ(names, (Lines { "Shown", "Cycle", "Cycle", "Cycle", "Hidden" }));
        // "Hide" names no next state, so it stays the current one after its end.
        EXPECT_TRUE(loader.IsPlaying("Hide"));
    }
}

TEST_F(AnimatorTest, SpeedZeroPausesWhereItIsAndSpeedOneResumes)
{
    Engine::GameObject& body = object.CreateChild("Body");
    // x runs from 0 to 4 in one second, so each frame of 0.25 s adds 1. After two frames it is 2.
    AddState("Move", ClipFrom("Move", R"({
        "tracks": [ { "path": "Body", "property": "position.x", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 4 } ] } ],
        "events": [ { "time": 1, "name": "CompleteAnim" } ] })"));
    animator.Play("Move");
    host.driver.Step(2);
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalPosition().x, 2);
    animator.SetSpeed(0);
    body.GetTransform().SetLocalPosition({ 9, 0, 0 }); // a paused animator writes nothing
    host.driver.Step(20);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalPosition().x, 9);
    // Playback goes on from 0.5 s, where it was paused. The next frame samples 0.75 s and writes x
    // = 3 over the 9, since a track sets absolute values and does not add to what it finds.
    animator.SetSpeed(1);
    host.driver.Step(1);
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalPosition().x, 3);
    host.driver.Step(1);
    // Paused frames still count as frames: 2 played, 20 paused and 2 more make 24.
    EXPECT_EQ(recorder.heard, (Lines { "CompleteAnim@24" }));

    Engine::LogCapture log;
    // A negative speed is refused with one warning, and the speed set before stays in force.
    animator.SetSpeed(-1);
    EXPECT_FLOAT_EQ(animator.GetSpeed(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "SetSpeed"), 1);
}

// The logo stops at its mark for the consent prompt, even in a frame that runs past it.
TEST(AnimatorSpeed, ASpeedChangeFromAMarkTakesEffectAtTheMark)
{
    // A single frame of 0.75 s would pass both "Stop" at 0.25 and "Later" at 0.5.
    Engine::Headless host { 0.75f };
    Engine::GameObject& logo = host.world.CreateObject("Logo");
    Recorder& recorder = logo.AddComponent<Recorder>();
    Animator& animator = logo.AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>("Logo");
    controller->AddState({ "Show", "Show", ClipFrom("Show", R"({
        "tracks": [ { "property": "position.x", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 4 } ] } ],
        "events": [ { "time": 0.25, "name": "Stop" }, { "time": 0.5, "name": "Later" } ] })"),
        1, "" });
    animator.SetController(controller);
    // Setting the speed to 0 inside the event drops the rest of the frame: of its 0.75 s only 0.25
    // s is played. That leaves x at 4 * 0.25 = 1 and "Later" unheard, also in the two frames that
    // follow.
    recorder.react = [&](const std::string& name) {
        if (name == "Stop")
            animator.SetSpeed(0);
    };
    animator.Play("Show");
    host.driver.Step(3);
    EXPECT_EQ(recorder.heard, (Lines { "Stop@1" }));
    EXPECT_FLOAT_EQ(logo.GetTransform().GetLocalPosition().x, 1);
    animator.SetSpeed(1);
    // From the mark at 0.25 s a full frame of 0.75 s reaches 1.0 s, which passes "Later" in frame
    // 4 and brings x to 4. "Stop" does not fire again when playback leaves its mark.
    host.driver.Step(1);
    EXPECT_EQ(recorder.heard, (Lines { "Stop@1", "Later@4" }));
    EXPECT_FLOAT_EQ(logo.GetTransform().GetLocalPosition().x, 4);
}

// The card flip: the body narrows to nothing, the back gives way to the face at the
// middle, and the body widens again.
TEST_F(AnimatorTest, SamplesKeyframesOnChildPathsWithTheirCurves)
{
    // Track paths start below the animator's own object, so "Body/Face" is a grandchild of the
    // card.
    Engine::GameObject& body = object.CreateChild("Body");
    Engine::GameObject& shirt = body.CreateChild("Shirt");
    Engine::GameObject& face = body.CreateChild("Face");
    // The face starts inactive, and its track must still find it in order to switch it on at 0.5
    // s.
    face.SetActive(false);
    Look& look = body.AddComponent<Look>();
    // An ease belongs to the key that starts a segment: "InQuad" shapes 0 to 0.5 s, while the way
    // back has none and is linear. "Step" holds its value until the next key. A color of three
    // numbers has alpha 1, so the fade to alpha 0 stands at 0.75 after a quarter second.
    AddState("Flip", ClipFrom("Flip", R"({
        "tracks": [
            { "path": "Body", "property": "scale.x", "keys": [ { "time": 0, "value": 1, "ease": "InQuad" },
                { "time": 0.5, "value": 0 }, { "time": 1, "value": 1 } ] },
            { "path": "Body/Shirt", "property": "active", "keys": [ { "time": 0, "value": true }, { "time": 0.5, "value": false } ] },
            { "path": "Body/Face", "property": "active", "keys": [ { "time": 0, "value": false }, { "time": 0.5, "value": true } ] },
            { "path": "Body", "property": "sprite", "keys": [ { "time": 0, "value": "back" }, { "time": 0.5, "value": "face" } ] },
            { "path": "Body", "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [0, 0.5, 1, 0] } ] },
            { "path": "Body", "property": "rotation", "keys": [ { "time": 0, "value": 0, "ease": "Step" }, { "time": 0.75, "value": 30 } ] }
        ] })"));
    // The y scale of 2 shows that a "scale.x" track leaves the other axes as they were.
    body.GetTransform().SetLocalScale({ 1, 2, 1 });
    animator.Play("Flip");
    host.driver.Step(1); // 0.25 s
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalScale().x, 0.75f); // 1 - 0.5² on the way in
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalScale().y, 2);
    EXPECT_TRUE(shirt.IsActiveSelf());
    EXPECT_FALSE(face.IsActiveSelf());
    EXPECT_EQ(look.sprite, "back");
    EXPECT_FLOAT_EQ(look.color.b, 1);
    EXPECT_FLOAT_EQ(look.color.a, 0.75f);
    host.driver.Step(1); // 0.5 s
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalScale().x, 0);
    EXPECT_FALSE(shirt.IsActiveSelf());
    EXPECT_TRUE(face.IsActiveSelf());
    EXPECT_EQ(look.sprite, "face");
    // "Step" still holds 0 here; a linear track would have reached 20 by now.
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalRotation(), 0);
    host.driver.Step(1); // 0.75 s
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalRotation(), 30);
    // Five more frames lead to 2 s, well past the end, where the values of the last keys must
    // remain.
    host.driver.Step(5);
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalScale().x, 1);
    EXPECT_EQ(look.color, (Engine::Color { 0, 0.5f, 1, 0 }));
}

TEST_F(AnimatorTest, EntersTheDefaultStateAndFollowsNextAtTheEnd)
{
    // The next state is only a name at this point, so "Face" can be added after the state that
    // leads to it.
    AddState("Rotate", ClipFrom("Rotate", R"({ "length": 0.5, "events": [ { "time": 0.5, "name": "Turned" } ] })"),
        "Face", 0.5f);
    AddState("Face",
        ClipFrom("Face",
            R"({ "length": 1, "events": [ { "time": 0, "name": "FaceStart" }, { "time": 0.5, "name": "FaceHalf" } ] })"));
    // Play is not called in this test: the animator enters the default state by itself in the
    // first step. The controller is handed over again once its default is named.
    controller->SetDefaultState("Rotate");
    animator.SetController(controller);
    host.driver.Step(1);
    EXPECT_TRUE(animator.IsPlaying("BaseLayer.Rotate"));
    EXPECT_EQ(animator.GetCurrentStateName(), "BaseLayer.Rotate");
    host.driver.Step(6); // at half speed the half second lasts 1 s of game time
    // Frame 1 enters "Rotate" at time 0, and four more frames make the 1 s it lasts at half speed,
    // hence "Turned" in frame 5. "Face" begins in that same frame at its own speed of 1, so its
    // mark at 0.5 s comes two frames later.
    EXPECT_EQ(recorder.heard, (Lines { "Turned@5", "FaceStart@5", "FaceHalf@7" }));
    EXPECT_TRUE(animator.IsPlaying("Face"));
}

TEST_F(AnimatorTest, RealTimeBaseRunsWhileTheGameIsPaused)
{
    AddState("Fade", ClipFrom("Fade", R"({ "length": 0.5, "events": [ { "time": 0.5, "name": "CompleteAnim" } ] })"));
    // With a time scale of 0 game time stands still, so only the real time base can bring the clip
    // to its end. Frames are still counted.
    host.world.GetTime().SetTimeScale(0);
    animator.SetTimeBase(Engine::TimeBase::Real);
    animator.Play("Fade");
    host.driver.Step(2);
    EXPECT_EQ(recorder.heard, (Lines { "CompleteAnim@2" }));
}

TEST_F(AnimatorTest, BadNamesAreReportedOnceAndChangeNothing)
{
    Engine::GameObject& body = object.CreateChild("Body");
    // Two tracks cannot be bound: one path leads to no child, and Body has no component with an
    // opacity. The third must go on moving Body in spite of them.
    AddState("Pulse", ClipFrom("Pulse", R"({ "loop": true, "length": 1,
        "tracks": [ { "path": "Missing/Child", "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1] } ] },
                    { "path": "Body", "property": "opacity", "keys": [ { "time": 0, "value": 1 } ] },
                    { "path": "Body", "property": "position.y", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 4 } ] } ],
        "events": [ { "time": 0.5, "name": "Unheard" } ] })"));
    Engine::LogCapture log;
    animator.Play("Pulse");
    host.driver.Step(1);
    // The warning is kept once per name as it was written: "Nope" twice gives one line, and
    // "BaseLayer.Nope" gives its own. The opening quote in the searched text keeps the two counts
    // apart.
    animator.Play("Nope");
    animator.Play("BaseLayer.Nope");
    animator.Play("Nope");
    host.driver.Step(8);
    EXPECT_TRUE(animator.IsPlaying("Pulse"));
    EXPECT_FLOAT_EQ(body.GetTransform().GetLocalPosition().y, 1); // 2.25 s: a quarter into the third cycle
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no state 'Nope'"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no state 'BaseLayer.Nope'"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "'Missing/Child', which is not a child"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no component with an opacity"), 1);
}

TEST_F(AnimatorTest, AnEventNobodyTakesIsReportedOnce)
{
    // This object has an Animator but no Recorder, so at first nothing takes its events.
    Engine::GameObject& plain = host.world.CreateObject("Plain");
    Animator& lonely = plain.AddComponent<Animator>();
    // Added directly, because the fixture's AddState would also give the controller to the
    // fixture's own animator.
    controller->AddState({ "Loop", "Loop", ClipFrom("Loop", R"({ "loop": true, "length": 0.25,
        "events": [ { "time": 0.25, "name": "CompleteAnim" } ] })"),
        1, "" });
    lonely.SetController(controller);
    Engine::LogCapture log;
    lonely.Play("Loop");
    // The loop lasts exactly one frame, so the mark is passed eight times, yet only the first miss
    // is logged.
    host.driver.Step(8);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "'CompleteAnim' of the state 'BaseLayer.Loop' has no receiver"), 1);

    int heard = 0;
    // The returned handle has to be kept, as the subscription ends with it. Four more frames then
    // bring four calls.
    auto listening = lonely.OnAnimationEvent.Add([&](const std::string&) { ++heard; });
    host.driver.Step(4);
    EXPECT_EQ(heard, 4);
}

TEST(AnimatorLife, DestroyingTheObjectFromAnEventStopsTheStep)
{
    Engine::Headless host { 1.0f }; // one frame reaches both marks
    Engine::GameObject& popup = host.world.CreateObject("CoinReward");
    Recorder& recorder = popup.AddComponent<Recorder>();
    Animator& animator = popup.AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>("Coin");
    controller->AddState({ "Move", "Move",
        ClipFrom(
            "Move", R"({ "events": [ { "time": 0.25, "name": "CompleteAnim" }, { "time": 0.5, "name": "After" } ] })"),
        1, "" });
    animator.SetController(controller);
    Lines heard; // the recorder goes with the pop-up
    // The list is copied before Destroy, while the recorder that owns it surely still exists.
    recorder.react = [&](const std::string&) {
        heard = recorder.heard;
        popup.Destroy();
    };
    Engine::LogCapture log;
    animator.Play("Move");
    // The steps after the first give a leftover event or a late warning the chance to show up.
    host.driver.Step(3);
    EXPECT_EQ(heard, (Lines { "CompleteAnim@1" }));
    EXPECT_TRUE(log.Lines().empty()); // "After" went nowhere, not even to the warning
    EXPECT_EQ(host.world.FindObject("CoinReward"), nullptr);
}

// Clip files as they are found by name, and the faults that make one unusable.
// Each test has a folder of its own: CTest runs the tests of this file in parallel processes.
struct ClipFileTest : ::testing::Test {
    // The folder is declared first, so root can be built from it and it is removed last. The old
    // resource root is read before SetUp replaces it, and TearDown puts it back before the folder
    // goes.
    TestHelpers::TempFolder folder;
    std::filesystem::path root = folder.Path();
    std::string previousRoot = Engine::Resources::Root();

    void SetUp() override
    {
        // An ofstream creates no folders; without these two, Write would fail without a word.
        std::filesystem::create_directories(root / "anim" / "clips");
        std::filesystem::create_directories(root / "anim" / "controllers");
        Engine::Resources::SetRoot(root.string());
    }
    void TearDown() override { Engine::Resources::SetRoot(previousRoot); }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test loads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
};

TEST_F(ClipFileTest, ABadKeyframeSkipsTheClipWithTheFileAndField)
{
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    // The third text must occur in the logged line. Its path counts from 0 and names the key at
    // fault: with times 1 and 0.5 that is the second one, "/keys/1". Text that cannot be parsed
    // has no field to name.
    const Case cases[] = {
        { "value of the wrong size",
            R"({ "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": [1, 2] } ] } ] })",
            "/tracks/0/keys/0/value: expected 3 numbers" },
        { "number for a sprite", R"({ "tracks": [ { "property": "sprite", "keys": [ { "time": 0, "value": 3 } ] } ] })",
            "/tracks/0/keys/0/value: expected a sprite name" },
        { "negative time", R"({ "tracks": [ { "property": "opacity", "keys": [ { "time": -1, "value": 1 } ] } ] })",
            "/tracks/0/keys/0/time" },
        { "keys out of order",
            R"({ "tracks": [ { "property": "rotation", "keys": [ { "time": 1, "value": 0 }, { "time": 0.5, "value": 1 } ] } ] })",
            "/tracks/0/keys/1/time: keys must be in time order" },
        { "unknown property", R"({ "tracks": [ { "property": "size", "keys": [ { "time": 0, "value": 1 } ] } ] })",
            "/tracks/0/property" },
        { "no keys", R"({ "tracks": [ { "property": "opacity", "keys": [] } ] })", "/tracks/0/keys" },
        { "unknown ease",
            R"({ "tracks": [ { "property": "opacity", "keys": [ { "time": 0, "value": 1, "ease": "Wobbly" } ] } ] })",
            "/tracks/0/keys/0/ease" },
        { "event without a name", R"({ "events": [ { "time": 0.5 } ] })", "/events/0/name" },
        { "length before the last key",
            R"({ "length": 0.5, "tracks": [ { "property": "opacity", "keys": [ { "time": 1, "value": 1 } ] } ] })",
            "/length: shorter than the last key" },
        { "not JSON", "{ tracks: ", "not valid JSON" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one file name. Without the reset, the failure remembered from the case
        // before would answer, and the new text would never be read.
        Engine::Resources::SetRoot(root.string()); // forget what was loaded
        Write("anim/clips/Broken.json", c.json);
        Engine::LogCapture log;
        EXPECT_EQ(Engine::AnimationLibrary::Clip("Broken"), nullptr);
        // The second request also gives nullptr but must not log again, so the failure itself is
        // remembered.
        EXPECT_EQ(Engine::AnimationLibrary::Clip("Broken"), nullptr);
        // An ASSERT, because the lines below read element 0 of this list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("Broken.json"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.field), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(ClipFileTest, ControllerResolvesClipsByNameAndAStateWithABadClipPlaysNothing)
{
    Write("anim/clips/Good.json", R"({ "events": [ { "time": 0.25, "name": "CompleteAnim" } ] })");
    Write("anim/clips/Bad.json",
        R"({ "tracks": [ { "property": "scale.x", "keys": [ { "time": 0, "value": "wide" } ] } ] })");
    // Only "Good" can play. The clip of "Bad" has a faulty key, "Lost" names a clip with no file,
    // and "Broken" names no clip at all. Each gives one warning, and the controller still loads.
    Write("anim/controllers/Card.json", R"({ "defaultState": "Good",
        "states": { "Good": { "clip": "Good" }, "Bad": { "clip": "Bad" }, "Lost": { "clip": "Nowhere" },
                    "Broken": { "speed": 1 } } })");
    Engine::LogCapture log;
    Engine::Headless host { 0.25f };
    Engine::GameObject& card = host.world.CreateObject("Card");
    Recorder& recorder = card.AddComponent<Recorder>();
    Animator& animator = card.AddComponent<Animator>("Card");
    ASSERT_NE(animator.GetController(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Bad.json: /tracks/0/keys/0/value"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Nowhere.json"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Card.json: /states/Broken/clip"), 1);
    host.driver.Step(2); // entered in the first frame, a quarter second later its mark
    EXPECT_EQ(recorder.heard, (Lines { "CompleteAnim@2" }));
    // Drops the loading messages, so the next check sees only what the two Play calls log.
    log.Clear();
    animator.Play("Bad");
    animator.Play("Lost");
    EXPECT_TRUE(log.Lines().empty()); // each was reported once, when it was read
    // A state whose clip failed to load does not replace the running one.
    EXPECT_TRUE(animator.IsPlaying("Good"));

    Animator& missing = card.AddComponent<Animator>("NoSuchController");
    EXPECT_EQ(missing.GetController(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "NoSuchController.json"), 1);
    EXPECT_EQ(Engine::AnimationLibrary::Controller("../Card"), nullptr);
}

}
