/*
 * Plays lessons through a tutorial controller and compares what it tells the view with lists of
 * short strings. A fixture stores a lesson list as settings, boots the core, makes the controller
 * and subscribes to its events, which go to one log that tests empty between checks. Show starts
 * lessons by trigger, SetNextState moves started ones on, and window state changes feed the same
 * triggers. Completed ids reach the save store, while step positions are lost in a restart. The
 * last test reads the authored lesson list without a controller.
 */
#include "tutorial/TutorialController.h"

#include "engine/Log.h"
#include "tests/core/helpers/CoreHost.h"
#include "tests/services/helpers/FakeWindows.h"
#include "tutorial/TutorialDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MyGame::Tutorial::TutorialController;
using Zembra::Main::Windows::WindowState;

// A: a tap lesson ending on "Complete"; B: waits for A and ends on the trigger after its
// last step; C: no steps; D: waits for a lesson that does not exist; E: starts with A.
constexpr const char* Lessons = R"({"Tutorials":[
    {"Id":"A","UnlockConditions":[],"Steps":["start_level_1","A","Complete"]},
    {"Id":"B","UnlockConditions":["A"],"Steps":["start_level_2","Shop_showed"]},
    {"Id":"C","UnlockConditions":[],"Steps":[]},
    {"Id":"D","UnlockConditions":["Missing"],"Steps":["start_level_1"]},
    {"Id":"E","UnlockConditions":["A"],"Steps":["start_level_1","E"]}
]})";

// The started core with the controller over a lesson list of the test's own, and a log of
// what the controller tells the view.
struct Tutorial {
    // The lessons are written before the boot and the controller's Init, so they are in place for
    // whatever reads them first.
    explicit Tutorial(const char* lessons = Lessons)
    {
        core.settings.Write("Tutorials", lessons);
        core.Boot();
        Start();
    }
    // Runs before the members go, so the controller is cleared while the core and the windows
    // still exist.
    ~Tutorial() { Stop(); }
    void Start()
    {
        controller = std::make_unique<TutorialController>();
        controller->Init();
        subscriptions += controller->OnShowAction.Add(
            [this](const std::string& id, int step) { events.push_back("show " + id + " " + std::to_string(step)); });
        subscriptions += controller->OnShowNextAction.Add([this] { events.push_back("hide"); });
        subscriptions += controller->OnCompleteAction.Add([this] { events.push_back("complete"); });
    }
    void Stop()
    {
        if (!controller)
            return;
        // Unsubscribing first keeps whatever the clearing raises out of the log.
        subscriptions.Clear();
        controller->PrepareClear();
        controller->Clear();
        controller.reset();
    }
    // Hands over the log and leaves it empty, so the next check sees just what happened since this
    // call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> Unlocked() const
    {
        std::vector<std::string> ids;
        // The controller answers with indexes into the lesson list; the ids keep its order, so
        // tests compare that too.
        for (int idx : controller->UnlockedInOrder())
            ids.push_back(MyGame::Tutorial::Db::TutorialDb::Instance().Tutorials[static_cast<std::size_t>(idx)].Id);
        return ids;
    }

    Engine::LogCapture log;
    TestHelpers::CoreHost core;
    TestHelpers::FakeWindows windows;
    std::unique_ptr<TutorialController> controller;
    std::vector<std::string> events;
    Engine::SubscriptionBag subscriptions;
};

using Strings = std::vector<std::string>;

TEST(TutorialController, LessonsUnlockAndCompleteThroughTheirTriggers)
{
    Tutorial tutorial;
    struct Row {
        const char* trigger;
        bool start;
        Strings events;
        Strings completed;
        Strings unlocked;
    };
    // The rows build on each other. For A, start_level_1 shows step 0, A moves to step 1, and
    // Complete moves to step 2, ends the lesson in the same call and unlocks B and E. D shares A's
    // start trigger but stays hidden, as its condition is not met. While a further step remains, a
    // trigger that it does not name changes nothing.
    const Row rows[] = {
        { "start_level_2", true, {}, {}, { "A" } },
        { "A", false, {}, {}, { "A" } },
        { "start_level_1", true, { "show A 0" }, {}, { "A" } },
        { "nothing expects this", false, {}, {}, { "A" } },
        { "A", false, { "hide", "show A 1" }, {}, { "A" } },
        { "Complete", false, { "hide", "show A 2", "complete" }, { "A" }, { "B", "E" } },
        { "start_level_2", true, { "show B 0" }, { "A" }, { "B", "E" } },
        { "Shop_showed", false, { "hide", "show B 1" }, { "A" }, { "B", "E" } },
        // On its last step any trigger ends it.
        { "", false, { "complete" }, { "A", "B" }, { "E" } },
        // E waited in the second place, and the first free place goes to a later unlock.
        { "start_level_1", true, { "show E 0" }, { "A", "B" }, { "E" } },
        { "E", false, { "hide", "show E 1" }, { "A", "B" }, { "E" } },
        { "", false, { "complete" }, { "A", "B", "E" }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.start ? "start " : "next ") + "\"" + row.trigger + "\"");
        if (row.start)
            tutorial.controller->Show(std::string(row.trigger));
        else
            tutorial.controller->SetNextState(std::string(row.trigger));
        EXPECT_EQ(tutorial.Take(), row.events);
        EXPECT_EQ(tutorial.controller->CompletedTutorials(), row.completed);
        EXPECT_EQ(tutorial.Unlocked(), row.unlocked) << "C has no steps and D waits for a lesson that is not there";
    }
    // Throws away what was not flushed, so the value read back proves that the completions had
    // been flushed.
    tutorial.core.store.DropUnflushed();
    EXPECT_EQ(tutorial.core.store.Get("tutorial"), R"({"CompletedTutorials":["A","B","E"]})") << "written at once";
}

TEST(TutorialController, StepsByIndexMoveOnlyRunningLessonsAndEndPastTheLast)
{
    Tutorial tutorial;
    // These numbers are places in the lesson list, not steps: 0 is A, 1 is B, and -1 and 42 lie
    // outside it.
    tutorial.controller->SetNextState(0);
    tutorial.controller->SetNextState(1);
    tutorial.controller->SetNextState(-1);
    tutorial.controller->CompleteTutorial(1);
    tutorial.controller->CompleteTutorial(42);
    EXPECT_TRUE(tutorial.Take().empty()) << "A was never shown; B and 42 are not unlocked";
    EXPECT_TRUE(tutorial.controller->CompletedTutorials().empty());

    // B has no "Complete" step: moving on past its last step completes it.
    tutorial.controller->Show(std::string("start_level_1"));
    tutorial.controller->SetNextState(std::string("A"));
    tutorial.controller->SetNextState(std::string("Complete"));
    // Puts B on the last of its two steps without its start trigger; the Take below drops the
    // events raised so far.
    tutorial.controller->Reset("B", 1);
    tutorial.Take();
    // B has no step 2 to show, so the hide is followed directly by the completion.
    tutorial.controller->SetNextState(1);
    EXPECT_EQ(tutorial.Take(), (Strings { "hide", "complete" }));
    EXPECT_EQ(tutorial.controller->CompletedTutorials(), (Strings { "A", "B" }));
    tutorial.controller->Reset("E", 7);
    EXPECT_TRUE(tutorial.Take().empty()) << "no such step";
}

TEST(TutorialController, AfterARestartAHalfDoneLessonBeginsAgainAndTheOldControllerHearsNoWindows)
{
    constexpr const char* lessons = R"({"Tutorials":[
        {"Id":"R","UnlockConditions":[],"Steps":["start_level_1","R","Shop_showed","Complete"]}
    ]})";
    Tutorial tutorial(lessons);
    tutorial.controller->Show(std::string("start_level_1"));
    tutorial.controller->SetNextState(std::string("R"));
    ASSERT_EQ(tutorial.controller->GetStepState(0)->Index, 1);

    // The restart: the old controller is prepared for clearing, a new one starts.
    TutorialController& old = *tutorial.controller;
    // Comes before the new controller starts: from here on the old one no longer reacts to
    // windows.
    old.PrepareClear();
    // Moving the pointer keeps the old object alive at the same address, so the reference stays
    // valid when Start fills the member again.
    auto kept = std::move(tutorial.controller);
    tutorial.Start();
    EXPECT_EQ(tutorial.controller->GetStepState(0)->Index, 0) << "step positions are not stored";
    EXPECT_FALSE(tutorial.controller->GetStepState(0)->Started);

    // The old one would complete R on this window and write its stale list over the new state.
    tutorial.windows.OnChangeStateWindow("Shop", WindowState::SHOWN);
    // SHOWN on Shop is the trigger that R's step 2 names, so an index still at 1 means the old
    // controller did not hear it.
    EXPECT_EQ(old.GetStepState(0)->Index, 1);
    EXPECT_TRUE(tutorial.controller->CompletedTutorials().empty());
    // The fixture's Stop clears just its current controller, so the old one is finished here.
    old.Clear();
}

TEST(TutorialController, WindowStatesAreTriggers)
{
    constexpr const char* lessons = R"({"Tutorials":[
        {"Id":"W","UnlockConditions":[],"Steps":["OpenLobby","PresentWindow_showing","PresentWindow_showed","","Complete"]}
    ]})";
    Tutorial tutorial(lessons);
    tutorial.controller->Show(std::string("OpenLobby"));
    // SHOW and SHOWN arrive as the window's name with _showing and _showed added, moving W to
    // steps 1 and 2; CLOSED moves it to step 3.
    tutorial.windows.OnChangeStateWindow("PresentWindow", WindowState::SHOW);
    tutorial.windows.OnChangeStateWindow("PresentWindow", WindowState::SHOWN);
    tutorial.windows.OnChangeStateWindow("PresentWindow", WindowState::CLOSED);
    EXPECT_EQ(tutorial.Take(), (Strings { "show W 0", "hide", "show W 1", "hide", "show W 2", "hide", "show W 3" }));
    tutorial.controller->SetNextState(std::string("Complete"));
    EXPECT_EQ(tutorial.controller->CompletedTutorials(), (Strings { "W" }));
}

// A script raises "Complete" while its last step is being shown. The lesson that unlocks
// then, with the same start trigger, must wait for the next time that trigger comes.
TEST(TutorialController, AWalkStopsOnceACompletionChangedTheLessons)
{
    constexpr const char* lessons = R"({"Tutorials":[
        {"Id":"Quick","UnlockConditions":[],"Steps":["OpenLobby"]},
        {"Id":"Next","UnlockConditions":["Quick"],"Steps":["OpenLobby","Complete"]}
    ]})";
    Tutorial tutorial(lessons);
    // Runs after the fixture's own handler, so the log has the show before the completion. The
    // call re-enters the controller while Show is still at work.
    auto completeOnShow = tutorial.controller->OnShowAction.Add([&](const std::string& id, int) {
        if (id == "Quick")
            tutorial.controller->SetNextState(std::string("Complete"));
    });
    tutorial.controller->Show(std::string("OpenLobby"));
    // Had the walk gone on, Next would have been shown by this same OpenLobby and logged.
    EXPECT_EQ(tutorial.Take(), (Strings { "show Quick 0", "complete" }));
    ASSERT_TRUE(tutorial.controller->GetStepState(1).has_value());
    EXPECT_FALSE(tutorial.controller->GetStepState(1)->Started);
}

TEST(TutorialDb, TheAuthoredListHasFiveLessonsEachFromItsTriggerToComplete)
{
    Engine::ContentProblems problems;
    auto db = MyGame::Tutorial::Db::TutorialDb::Read(problems);
    EXPECT_TRUE(problems.IsEmpty()) << problems.Describe();
    db.FindProblems(problems);
    EXPECT_TRUE(problems.IsEmpty()) << problems.Describe();
    ASSERT_EQ(db.Tutorials.size(), 5u);
    const Strings triggers = { "start_level_1", "start_level_2", "start_level_3", "start_level_4", "OpenLobby" };
    for (std::size_t i = 0; i < db.Tutorials.size(); ++i) {
        SCOPED_TRACE(db.Tutorials[i].Id);
        ASSERT_GE(db.Tutorials[i].Steps.size(), 2u);
        EXPECT_EQ(db.Tutorials[i].Steps.front(), triggers[i]);
        EXPECT_EQ(db.Tutorials[i].Steps.back(), "Complete");
    }

    Engine::ContentProblems bad;
    auto json = Engine::Json::parse(
        R"({"Tutorials":[{"Id":"X","Steps":[]},{"Id":"X","UnlockConditions":["Y"],"Steps":["a"]}]})");
    // Reading and checking report to one collector, so 3 is their sum. The entries share the id X,
    // the first has no steps, and the second waits for Y, which is not listed.
    MyGame::Tutorial::Db::TutorialDb::FromJson(json, "settings/Tutorials.json", bad).FindProblems(bad);
    EXPECT_EQ(bad.Size(), 3u) << bad.Describe();
}

}
