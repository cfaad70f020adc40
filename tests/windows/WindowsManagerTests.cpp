/*
 * Drives the windows manager frame by frame and pins down the order of its events, the windows'
 * callbacks and what becomes of the window stack. A Recorder merges events and callbacks into one
 * log of lines such as "3 SHOW A", where the number counts frames from the recorder's creation. A
 * table of scripted sequences covers opening, queueing, stacking and opening from a callback;
 * separate tests cover refusals, delays, the back key, the overlay and scene changes. An undelayed
 * request takes three frames to reach SHOW, which is why four steps often precede the first touch
 * of a window.
 */
#include "windows/WindowsManager.h"

#include "core/scenes/ISceneLoaderManager.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/windows/helpers/WindowsHost.h"
#include "windows/BlackoutOverlap.h"
#include "windows/Blur.h"
#include "windows/ObjectsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zembra::Main::Windows;
using TestHelpers::WindowsHost;

// Writes down, with the frame it happened in, every event of the manager and every
// callback of the windows it opened.
class Recorder {
public:
    explicit Recorder(WindowsHost& host)
        : _host(host)
        , _base(Frame())
    {
        WindowsManager& manager = *host.manager;
        _events += manager.OnChangeStateWindow.Add([this](const std::string& name, WindowState state) {
            // Indexed by the numeric value of WindowState, so the names must keep the order of its
            // enumerators: 0 is SHOW, 1 is SHOWN, 2 is CLOSED. A fourth state would read past the
            // end.
            const char* names[] = { "SHOW", "SHOWN", "CLOSED" };
            Note(Engine::Str(names[static_cast<int>(state)], " ", name));
        });
        _events += manager.OnWindowShowingStarted.Add([this] { Note("started"); });
        _events += manager.OnAllWindowsClosed.Add([this] { Note("all closed"); });
    }

    Options For(const std::string& name)
    {
        // The callbacks keep their own copy of the name but point at the recorder, so it must live
        // as long as they can be called. In the log "4 closed A" is the window's callback, while
        // "4 CLOSED A" is the manager's event.
        Options options;
        options.ExecuteOnSubmitActionWindow = [this, name] { Note("submit " + name); };
        options.ExecuteOnCancelActionWindow = [this, name] { Note("cancel " + name); };
        options.ExecuteOnClosedWindow = [this, name] { Note("closed " + name); };
        return options;
    }
    void Note(const std::string& what) { log.push_back(Engine::Str(Frame() - _base, " ", what)); }

    std::vector<std::string> log;

private:
    std::int64_t Frame() const { return _host.host.world.GetTime().GetFrameCount(); }

    WindowsHost& _host;
    // Initialized through Frame(), which reads _host, so _host has to stay declared above it.
    std::int64_t _base;
    Engine::SubscriptionBag _events;
};

// Presses a button of the top window with that name, as a tap would.
void Press(WindowsHost& host, const std::string& window, const char* button)
{
    BaseWindow* found = nullptr;
    // There is no break, so the last match wins; that is the upper one when two windows share a
    // name.
    for (const auto& entry : host.manager->GetWindows())
        if (entry.WindowName == window)
            found = entry.Behaviour.Get();
    ASSERT_NE(found, nullptr) << window;
    // Emits the click directly, without a hit test, so it works even where an input blocker would
    // swallow a real tap. Tests about what can be reached use TapAt instead.
    found->GetGameObject().FindChild(std::string("Panel/") + button)->GetComponent<Engine::Button>()->OnClick.Emit();
}

// One step of a script. Frames reads the frame count, Submit and Cancel read the window name, and
// the two opensOn fields matter to Show and ShowDeferred. { Show, "A", 0, "B" } therefore opens B
// from A's closed callback, while { Show, "A", 0, "", "B" } opens it from the submit callback.
struct Action {
    enum Kind { Show, ShowDeferred, Frames, Submit, Cancel } kind;
    std::string window;
    int frames = 0;
    // Show: what the new window's closed or submit callback opens.
    std::string opensOnClosed = {};
    std::string opensOnSubmit = {};
};

struct SequenceCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> expected;
};

// How the numbers come about, in the second case: A is asked for in frame 0 and shows in frame 3.
// B is asked for in frame 1, before A has shown, so it is queued. A closes in frame 4, B starts in
// frame 5 and shows in frame 8. In the third case B is asked for in frame 4, when A is already
// shown, so it stacks: no second "started", and SHOW in frame 7. "all closed" comes one frame
// after the last close and is left out when another window is waiting.
const SequenceCase Sequences[] = {
    { "made, started, initialized and shown on separate frames; closed and restored on the next",
        { { Action::Show, "A" }, { Action::Frames, "", 4 }, { Action::Submit, "A" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "4 submit A", "4 closed A", "4 CLOSED A", "5 all closed" } },
    { "asked for while another shows: queued until the stack is empty",
        { { Action::Show, "A" }, { Action::Frames, "", 1 }, { Action::Show, "B" }, { Action::Frames, "", 3 },
            { Action::Submit, "A" }, { Action::Frames, "", 4 }, { Action::Cancel, "B" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "4 submit A", "4 closed A", "4 CLOSED A", "5 started", "8 SHOW B",
            "8 SHOWN B", "8 cancel B", "8 closed B", "8 CLOSED B", "9 all closed" } },
    { "stacked on a shown window, which is switched off and shown again when uncovered",
        { { Action::Show, "A" }, { Action::Frames, "", 4 }, { Action::Show, "B" }, { Action::Frames, "", 4 },
            { Action::Submit, "B" }, { Action::Frames, "", 1 }, { Action::Cancel, "A" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "7 SHOW B", "7 SHOWN B", "8 submit B", "8 closed B", "8 CLOSED B",
            "9 SHOWN A", "9 cancel A", "9 closed A", "9 CLOSED A", "10 all closed" } },
    { "a window that stays behind the overlay comes back without showing again",
        { { Action::Show, "K" }, { Action::Frames, "", 4 }, { Action::Show, "B" }, { Action::Frames, "", 4 },
            { Action::Submit, "B" }, { Action::Frames, "", 1 }, { Action::Submit, "K" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW K", "3 SHOWN K", "7 SHOW B", "7 SHOWN B", "8 submit B", "8 closed B", "8 CLOSED B",
            "9 submit K", "9 closed K", "9 CLOSED K", "10 all closed" } },
    { "a deferred request waits while a window is open",
        { { Action::Show, "A" }, { Action::Frames, "", 4 }, { Action::ShowDeferred, "B" }, { Action::Frames, "", 2 },
            { Action::Submit, "A" }, { Action::Frames, "", 4 }, { Action::Submit, "B" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "6 submit A", "6 closed A", "6 CLOSED A", "7 started", "10 SHOW B",
            "10 SHOWN B", "10 submit B", "10 closed B", "10 CLOSED B", "11 all closed" } },
    { "two windows of one name are two windows",
        { { Action::Show, "A" }, { Action::Frames, "", 4 }, { Action::Show, "A" }, { Action::Frames, "", 4 },
            { Action::Submit, "A" }, { Action::Frames, "", 1 }, { Action::Submit, "A" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "7 SHOW A", "7 SHOWN A", "8 submit A", "8 closed A", "8 CLOSED A",
            "9 SHOWN A", "9 submit A", "9 closed A", "9 CLOSED A", "10 all closed" } },
    { "opened from the closed callback: waits and comes next, the overlay stays",
        { { Action::Show, "A", 0, "B" }, { Action::Frames, "", 4 }, { Action::Submit, "A" }, { Action::Frames, "", 4 },
            { Action::Submit, "B" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "4 submit A", "4 closed A", "4 CLOSED A", "5 started", "8 SHOW B",
            "8 SHOWN B", "8 submit B", "8 closed B", "8 CLOSED B", "9 all closed" } },
    { "opened from the submit callback, before the closing one animated out: made at once, shown once",
        { { Action::Show, "A", 0, "", "B" }, { Action::Frames, "", 4 }, { Action::Submit, "A" },
            { Action::Frames, "", 4 }, { Action::Submit, "B" }, { Action::Frames, "", 2 } },
        { "0 started", "3 SHOW A", "3 SHOWN A", "4 submit A", "4 started", "4 closed A", "4 CLOSED A", "7 SHOW B",
            "7 SHOWN B", "8 submit B", "8 closed B", "8 CLOSED B", "9 all closed" } },
};

// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of
// SequenceCase. Without it a failing case would be described by its raw bytes.
void PrintTo(const SequenceCase& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class WindowsManagerSequences : public ::testing::TestWithParam<SequenceCase> { };

// Plays one script against a fresh host and recorder. Submit and Cancel act in the current frame
// and just Frames moves time on, so a submit after { Frames, "", 4 } is logged in frame 4. The
// whole log is compared, so a shift by one frame fails the case.
TEST_P(WindowsManagerSequences, EventsAndCallbacksInOrder)
{
    const SequenceCase& sequence = GetParam();
    WindowsHost host;
    Recorder recorder(host);
    std::vector<Engine::WeakRef<Engine::GameObject>> made;
    // Weak references are taken before each step, while the windows still exist, because a closed
    // window has left the manager's list by the final check. The same window may be noted several
    // times, which does no harm.
    auto snapshot = [&] {
        for (const auto& entry : host.manager->GetWindows())
            if (auto* window = entry.Behaviour.Get())
                made.push_back(Engine::RefTo(window->GetGameObject()));
    };
    for (const Action& action : sequence.actions) {
        switch (action.kind) {
        case Action::Show:
        case Action::ShowDeferred: {
            Options options = recorder.For(action.window);
            // Wraps a callback so that it notes itself first and then asks for the next window.
            // The note is copied out of the options before the field is overwritten, so the log
            // keeps its usual line.
            auto opens = [&host, &recorder](std::function<void()> note, const std::string& next) {
                return [&host, &recorder, note = std::move(note), next] {
                    note();
                    host.manager->ShowWindow(next, recorder.For(next));
                };
            };
            if (!action.opensOnClosed.empty())
                options.ExecuteOnClosedWindow = opens(options.ExecuteOnClosedWindow, action.opensOnClosed);
            if (!action.opensOnSubmit.empty())
                options.ExecuteOnSubmitActionWindow = opens(options.ExecuteOnSubmitActionWindow, action.opensOnSubmit);
            host.manager->ShowWindow(action.window, std::move(options), 0, action.kind == Action::ShowDeferred);
            break;
        }
        case Action::Frames:
            for (int i = 0; i < action.frames; ++i) {
                snapshot();
                host.host.driver.Step();
            }
            break;
        case Action::Submit:
            Press(host, action.window, "Submit");
            break;
        case Action::Cancel:
            Press(host, action.window, "Cancel");
            break;
        }
    }
    EXPECT_EQ(recorder.log, sequence.expected);
    EXPECT_FALSE(host.manager->HasActiveWindows());
    EXPECT_TRUE(host.manager->CanShowAnotherWindow());
    EXPECT_EQ(host.manager->NameShowedWindow(), "");
    // One more frame lets destruction finish before the weak references are read.
    host.host.driver.Step();
    for (const auto& object : made)
        EXPECT_EQ(object.Get(), nullptr) << "a closed window was left behind";
    EXPECT_TRUE(host.EscapeActions().IsEmpty());
}

// GoogleTest allows just letters, digits and underscores in a generated name, so the index is used
// instead of the row's sentence: Case3 is the one with window K.
INSTANTIATE_TEST_SUITE_P(Table, WindowsManagerSequences, ::testing::ValuesIn(Sequences),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return Engine::Str("Case", info.index); });

}

namespace {

Engine::Vector2 CentreOf(const WindowsHost& host, const std::string& window, const char* button)
{
    // Not checked for null: the window must be open when this is called.
    BaseWindow* found = host.Window(window);
    return found->GetGameObject()
        .FindChild(std::string("Panel/") + button)
        ->GetComponent<Engine::RectTransform>()
        ->GetScreenCenter();
}

TEST(WindowsManager, RefusesWindowsItCannotMakeWithAWarningAndNothingElse)
{
    // The first name is missing from the catalogue; the second is listed there but points at a
    // template that is not registered, hence the two different warnings.
    struct BadName {
        const char* window;
        const char* warning;
    };
    const BadName cases[] = {
        { "Nowhere", "the scene 'Lobby' has no window 'Nowhere'" },
        { "Gone", "names the template 'NoSuchTemplate' for window 'Gone'" },
    };
    for (const BadName& bad : cases) {
        SCOPED_TRACE(bad.window);
        WindowsHost host;
        Recorder recorder(host);
        Engine::LogCapture log;
        host.manager->ShowWindow(bad.window, recorder.For(bad.window));
        // Five frames are more than the three a good window needs, so an empty log means nothing
        // is still on its way.
        host.host.driver.Step(5);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, bad.warning), 1);
        EXPECT_TRUE(recorder.log.empty());
        EXPECT_FALSE(host.manager->HasActiveWindows());
        EXPECT_TRUE(host.manager->CanShowAnotherWindow());
    }
}

TEST(WindowsManager, ATemplateWithoutAWindowLeavesNothingBehind)
{
    WindowsHost host;
    Recorder recorder(host);
    Engine::LogCapture log;
    // X starts and is given up within frame 0, which yields the first "started" and "all closed".
    // A's request counts from frame 0 too, so A shows in frame 3 with no frame lost.
    host.manager->ShowWindow("X", recorder.For("X"));
    host.manager->ShowWindow("A", recorder.For("A"));
    host.host.driver.Step(4);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "made no window component"), 1);
    // The next request is made as if the broken one had never been asked for.
    EXPECT_EQ(
        recorder.log, (std::vector<std::string> { "0 started", "0 all closed", "0 started", "3 SHOW A", "3 SHOWN A" }));
    EXPECT_EQ(host.manager->NameShowedWindow(), "A");
}

TEST(WindowsManager, AWindowDestroyedFromOutsideLetsTheNextOneIn)
{
    WindowsHost host;
    Recorder recorder(host);
    host.manager->ShowWindow("S", recorder.For("S"));
    host.host.driver.Step(4);
    ASSERT_TRUE(host.Window("S")->IsInProcess());
    host.Window("S")->GetGameObject().Destroy();
    // S was destroyed in frame 4 while still animating, so it had SHOW but not SHOWN. A is asked
    // for in that same frame and has to wait; it starts in frame 5 and shows in frame 8.
    host.manager->ShowWindow("A", recorder.For("A"));
    host.host.driver.Step(5);
    // The next frame lets the lost window go without its callbacks, and the waiting one is
    // made as if it had closed.
    EXPECT_EQ(
        recorder.log, (std::vector<std::string> { "0 started", "3 SHOW S", "5 started", "8 SHOW A", "8 SHOWN A" }));
    EXPECT_EQ(host.manager->NameShowedWindow(), "A");
    EXPECT_TRUE(host.manager->CanShowAnotherWindow());
}

TEST(WindowsManager, ADelayHoldsTheGateAndLaterRequestsWait)
{
    WindowsHost host;
    Recorder recorder(host);
    // The delay belongs to A alone. No window is made yet, but the gate is closed, so B joins the
    // deferred list although it has no delay itself.
    host.manager->ShowWindow("A", recorder.For("A"), 0.5f);
    host.manager->ShowWindow("B", recorder.For("B"));
    EXPECT_FALSE(host.manager->CanShowAnotherWindow());
    ASSERT_EQ(host.manager->GetDeferredWindows().size(), 1u);
    // Only a waiting window: active all the same, with nothing on show.
    EXPECT_TRUE(host.manager->HasActiveWindows());
    EXPECT_EQ(host.manager->NameShowedWindow(), "");
    // 0.4 s is short of the 0.5 s delay. After 0.3 s more, 0.7 s have passed, which leaves 0.2 s
    // for the frames A needs to show.
    host.scene.WaitSeconds(0.4);
    EXPECT_TRUE(host.manager->GetWindows().empty());
    host.scene.WaitSeconds(0.3);
    EXPECT_EQ(host.manager->NameShowedWindow(), "A");
    EXPECT_EQ(host.manager->GetDeferredWindows().size(), 1u);
    Press(host, "A", "Cancel");
    // B needs four frames after the close, one to start and three to show, so five are enough.
    host.host.driver.Step(5);
    EXPECT_EQ(host.manager->NameShowedWindow(), "B");
    EXPECT_TRUE(host.manager->GetDeferredWindows().empty());
}

TEST(WindowsManager, TheBackKeyWaitsForTheShowAnimationThenCancelsOnce)
{
    WindowsHost host;
    Recorder recorder(host);
    host.manager->ShowWindow("S", recorder.For("S"));
    host.host.driver.Step(4);
    BaseWindow* window = host.Window("S");
    ASSERT_NE(window, nullptr);
    // The next two inputs have to arrive during the show animation, or they would prove nothing
    // about it.
    ASSERT_TRUE(window->IsInProcess());
    host.scene.PressBack();
    // A tap on its button goes to the input blocker in front of it.
    host.scene.TapAt(CentreOf(host, "S", "Submit"));
    EXPECT_EQ(recorder.log, (std::vector<std::string> { "0 started", "3 SHOW S" }));
    host.scene.WaitSeconds(0.5);
    ASSERT_FALSE(window->IsInProcess());
    host.scene.PressBack();
    host.scene.PressBack();
    host.scene.WaitSeconds(0.5);
    // Skips the three lines of showing. Exactly four must be left: cancel, closed, CLOSED and all
    // closed, so a second cancel from the second key press would be noticed by the count.
    std::vector<std::string> tail(recorder.log.begin() + 3, recorder.log.end());
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_NE(tail[0].find("cancel S"), std::string::npos);
    EXPECT_NE(tail[1].find("closed S"), std::string::npos);
    EXPECT_NE(tail[3].find("all closed"), std::string::npos);
}

TEST(WindowsManager, BackWalksDownThreeWindowsAndThenRunsTheSceneAction)
{
    WindowsHost host;
    Recorder recorder(host);
    // The scene's action is pushed before the windows open, so it lies beneath them and is reached
    // by the fourth press, after C, B and A. The owner's lifetime token ties it to that object.
    Engine::GameObject& owner = host.host.world.CreateObject("Scene");
    host.EscapeActions().Push(owner.GetLifetime().Token(), [&recorder] { recorder.Note("scene back"); });
    for (const char* name : { "A", "B", "C" }) {
        host.manager->ShowWindow(name, recorder.For(name));
        // Four frames see each window shown before the next request; asked for sooner, the next
        // one would be queued rather than stacked.
        host.host.driver.Step(4);
    }
    ASSERT_EQ(host.manager->GetWindows().size(), 3u);
    recorder.log.clear();
    for (int press = 0; press < 4; ++press) {
        host.scene.PressBack();
        host.host.driver.Step(2);
    }
    std::vector<std::string> events;
    // Drops the frame number, as timing is not the point here: "12 cancel C" becomes "cancel C".
    for (const std::string& line : recorder.log)
        events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events,
        (std::vector<std::string> { "cancel C", "closed C", "CLOSED C", "SHOWN B", "cancel B", "closed B", "CLOSED B",
            "SHOWN A", "cancel A", "closed A", "CLOSED A", "all closed", "scene back" }));
}

TEST(WindowsManager, ACloseOrBackTheWindowRefusesLeavesItOpen)
{
    WindowsHost host;
    Recorder recorder(host);
    host.manager->ShowWindow("N", recorder.For("N"));
    host.host.driver.Step(4);
    // Neither the back key nor a tap outside the panel may close N. Its own Cancel button still
    // does, as the end of the test shows.
    host.scene.PressBack();
    host.scene.TapAt({ 20, 20 });
    host.host.driver.Step(2);
    EXPECT_EQ(recorder.log, (std::vector<std::string> { "0 started", "3 SHOW N", "3 SHOWN N" }));
    Press(host, "N", "Cancel");
    host.host.driver.Step(2);
    EXPECT_FALSE(host.manager->HasActiveWindows());
}

TEST(WindowsManager, ATapOnTheOverlayCancelsTheTopWindow)
{
    WindowsHost host;
    Recorder recorder(host);
    host.manager->ShowWindow("A", recorder.For("A"));
    host.host.driver.Step(4);
    host.scene.TapAt(CentreOf(host, "A", "Submit"));
    host.host.driver.Step(1);
    // Three lines for showing, then submit, closed, CLOSED and all closed make seven, so index 3
    // is the submit. A cancel there would mean the tap had gone to the overlay.
    ASSERT_EQ(recorder.log.size(), 7u);
    EXPECT_NE(recorder.log[3].find("submit A"), std::string::npos) << "a tap on the window's own button";
    host.manager->ShowWindow("A", recorder.For("A"));
    host.host.driver.Step(4);
    recorder.log.clear();
    host.scene.TapAt({ 20, 20 });
    host.host.driver.Step(1);
    ASSERT_FALSE(recorder.log.empty());
    EXPECT_NE(recorder.log[0].find("cancel A"), std::string::npos);
}

// blurSetting goes into the settings file, blurType and blackoutType into the window; blur and
// colour are what the overlay must end up with. For instance, a false setting with
// WindowBlurType::Enabled still gives blur, since the window's own choice outranks the setting.
struct OverlayCase {
    const char* name;
    bool blurSetting;
    WindowBlurType blurType;
    WindowBlackoutType blackoutType;
    bool blur;
    Engine::Color colour;
};

// Has to match the DefaultBlackoutColor text that the test below writes.
constexpr Engine::Color SettingsColour { 0.1f, 0.2f, 0.3f, 0.6f };
// Given to the window in every case, so the rows with a Default blackout also prove that it is
// ignored there.
constexpr Engine::Color OwnColour { 0.5f, 0.4f, 0, 0.5f };

const OverlayCase OverlayCases[] = {
    { "blur on, window follows", true, WindowBlurType::Default, WindowBlackoutType::Default, true, SettingsColour },
    { "blur on, window refuses", true, WindowBlurType::Disabled, WindowBlackoutType::Default, false, SettingsColour },
    { "blur off, window follows", false, WindowBlurType::Default, WindowBlackoutType::Default, false, SettingsColour },
    { "blur off, window asks", false, WindowBlurType::Enabled, WindowBlackoutType::Custom, true, OwnColour },
    { "blur on, own colour", true, WindowBlurType::Enabled, WindowBlackoutType::Custom, true, OwnColour },
};

BlackoutOverlap& OverlayOf()
{
    // Dereferenced without a check, so a host must be alive and its overlay made.
    return *dynamic_cast<BlackoutOverlap*>(ObjectsManager::Objects()->BlackoutOverlap());
}

TEST(WindowsManager, TheOverlayTakesEachWindowsColourAndBlur)
{
    for (const OverlayCase& overlay : OverlayCases) {
        SCOPED_TRACE(overlay.name);
        WindowsHost host;
        host.assets.Write("settings/CommonInterfaceSettings.json",
            Engine::Str(R"({"DefaultBlackoutColor": [0.1, 0.2, 0.3, 0.6], "BlurEnabled": )",
                overlay.blurSetting ? "true" : "false", "}"));
        WindowSettings settings;
        settings.windowAnimationType = WindowAnimationType::Empty;
        settings.blurType = overlay.blurType;
        settings.blackoutType = overlay.blackoutType;
        settings.blackoutColor = OwnColour;
        {
            Engine::LogCapture replaced;
            // Replaces the template that window A is built from. The settings are captured by
            // value, because the host is declared before them and so outlives them together with
            // its templates.
            host.host.world.GetTemplates().Register(
                "Plain", [settings](Engine::GameObject& root) { TestHelpers::BuildTestWindow(root, settings); });
        }
        host.manager->ShowWindow("A");
        host.scene.WaitSeconds(0.6);
        BlackoutOverlap& shown = OverlayOf();
        EXPECT_TRUE(shown.GetGameObject().IsActiveSelf());
        EXPECT_FLOAT_EQ(shown.GetCanvasGroup()->GetAlpha(), 1);
        EXPECT_EQ(shown.GetBlur()->IsEnabled(), overlay.blur);
        Engine::Color colour = shown.GetBlackoutImage()->GetColor();
        EXPECT_NEAR(colour.r, overlay.colour.r, 1e-4f);
        EXPECT_NEAR(colour.g, overlay.colour.g, 1e-4f);
        EXPECT_NEAR(colour.a, overlay.colour.a, 1e-4f);
    }
}

TEST(WindowsManager, AnUncoveredWindowTakesItsOverlayBackAndTheLastCloseFadesItOut)
{
    WindowsHost host;
    host.manager->ShowWindow("K");
    host.host.driver.Step(4);
    host.manager->ShowWindow("B");
    // B brings the colour from the settings, and the overlay needs time to arrive at it.
    host.scene.WaitSeconds(0.5);
    BlackoutOverlap& overlay = OverlayOf();
    IObjectsManager& objects = *ObjectsManager::Objects();
    // Covered, it waits visible behind the overlay.
    EXPECT_EQ(host.Window("K")->GetGameObject().GetParent(), objects.BlackoutWindowsHub());
    EXPECT_TRUE(host.Window("K")->GetGameObject().IsActiveInHierarchy());
    Engine::Color settings = CommonInterfaceSettings::Instance().DefaultBlackoutColor;
    EXPECT_NEAR(overlay.GetBlackoutImage()->GetColor().a, settings.a, 1e-4f);
    Press(host, "B", "Submit");
    host.scene.WaitSeconds(0.5);
    EXPECT_EQ(host.Window("K")->GetGameObject().GetParent(), objects.WindowsHub());
    // Red is 0.5 in K's own blackout colour; seeing it again shows that the overlay followed the
    // uncovered window.
    EXPECT_NEAR(overlay.GetBlackoutImage()->GetColor().r, 0.5f, 1e-4f);
    Press(host, "K", "Submit");
    // The overlay is switched off at the end of its fade, so it is checked after a wait and not
    // right after the press.
    host.scene.WaitSeconds(0.5);
    EXPECT_FALSE(overlay.GetGameObject().IsActiveSelf());
}

TEST(WindowsManager, ASceneChangeDropsWindowsSilentlyAndRefusesRequestsUntilTheNewSceneIsIn)
{
    WindowsHost host;
    Recorder recorder(host);
    host.manager->ShowWindow("A", recorder.For("A"));
    host.host.driver.Step(4);
    // B waits behind the open A and the second A waits for its delay, so the move has three kinds
    // of request to drop: shown, deferred and delayed.
    host.manager->ShowWindow("B", recorder.For("B"), 0, true);
    // Asked for with a delay that ends in the middle of the move.
    host.manager->ShowWindow("A", recorder.For("A"), 0.2f);
    Engine::WeakRef<Engine::GameObject> open = Engine::RefTo(host.Window("A")->GetGameObject());
    recorder.log.clear();

    auto* scenes = MyGame::Core::ISceneLoaderManager::Instance();
    Engine::LogCapture quiet;
    ASSERT_TRUE(scenes->LoadScene("Level"));
    EXPECT_EQ(open.Get(), nullptr);
    EXPECT_FALSE(host.manager->HasActiveWindows());
    EXPECT_TRUE(host.EscapeActions().IsEmpty());
    {
        Engine::LogCapture log;
        host.manager->ShowWindow("A", recorder.For("A"));
        EXPECT_EQ(
            log.Count(Engine::LogLevel::Warning, "'A' was asked for while the scene is being replaced by 'Level'"), 1);
    }
    ASSERT_TRUE(host.scene.WaitUntil([&] { return !scenes->IsLoading(); }, 10));
    // The message is evaluated just on failure, when the log is not empty, so front() is valid.
    EXPECT_TRUE(recorder.log.empty()) << recorder.log.front();
    EXPECT_FALSE(host.manager->HasActiveWindows());
    // Nothing else was tried: the delayed request went with the move.
    EXPECT_EQ(quiet.Count(Engine::LogLevel::Warning), quiet.Count(Engine::LogLevel::Warning, "being replaced"));

    // The new scene's catalogue holds A only.
    {
        Engine::LogCapture log;
        host.manager->ShowWindow("B", recorder.For("B"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "the scene 'Level' has no window 'B'"), 1);
    }
    host.manager->ShowWindow("A", recorder.For("A"));
    host.host.driver.Step(4);
    host.scene.PressBack();
    host.host.driver.Step(2);
    std::vector<std::string> events;
    for (const std::string& line : recorder.log)
        events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "started", "SHOW A", "SHOWN A", "cancel A", "closed A", "CLOSED A", "all closed" }));
}

TEST(WindowsManager, AClosedCallbackThatChangesTheSceneEndsTheWindowThere)
{
    WindowsHost host;
    Recorder recorder(host);
    Options options = recorder.For("A");
    // Replaces the recorder's callback, so it writes the note itself. The scene is changed from
    // inside the close, while the manager is still working through it.
    options.ExecuteOnClosedWindow = [&recorder] {
        recorder.Note("closed A");
        MyGame::Core::ISceneLoaderManager::Instance()->LoadScene("Level");
    };
    host.manager->ShowWindow("A", std::move(options));
    host.host.driver.Step(4);
    Engine::WeakRef<Engine::GameObject> window = Engine::RefTo(host.Window("A")->GetGameObject());
    Press(host, "A", "Submit");
    EXPECT_EQ(window.Get(), nullptr);
    // "all closed" normally follows a close by one frame; three frames would bring it out if it
    // were still coming.
    host.host.driver.Step(3);
    std::vector<std::string> events;
    for (const std::string& line : recorder.log)
        events.push_back(line.substr(line.find(' ') + 1));
    // No restoring into the scene that is leaving, and no "all closed" there.
    EXPECT_EQ(
        events, (std::vector<std::string> { "started", "SHOW A", "SHOWN A", "submit A", "closed A", "CLOSED A" }));
    EXPECT_TRUE(host.manager->CanShowAnotherWindow());
}

}
