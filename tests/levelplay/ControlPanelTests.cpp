/*
 * Builds a control panel in a headless world and checks it as a player meets it: which choice
 * buttons exist for a level type, how spent attempts are marked and when the exit and repeat
 * buttons show. InitDownPanel sets up the choices, InitUpPanel the attempts and the two buttons.
 * Where widgets are tapped, the driver steps a frame between the init call and the lookup.
 */
#include "levelplay/ControlPanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MyGame::Level::LevelType;
using MyGame::LevelPlay::ChoiceType;
using MyGame::LevelPlay::ControlPanel;

// host stands before scene because members are built in the order of their declaration and scene
// takes references into host.
struct Panel {
    Panel()
    {
        host.world.GetScreen().SetSize(1080, 1920);
        panel = &ControlPanel::Build(host.world);
        host.driver.Step(2);
    }
    // A missing widget gives (-1, -1), so the position checks fail on a value instead of following
    // a null pointer.
    Engine::Vector2 At(const char* widget) const
    {
        Engine::GameObject* object = scene.Find(widget);
        return object ? object->GetComponent<Engine::RectTransform>()->GetAnchoredPosition()
                      : Engine::Vector2 { -1, -1 };
    }

    Engine::Headless host;
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
    ControlPanel* panel = nullptr;
};

TEST(ControlPanel, ShowsTheWidgetsOfTheLevelTypeWhereTheyBelong)
{
    struct Case {
        LevelType type;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {
        { LevelType::All, { "Big", "Red", "Hearts" }, {} },
        { LevelType::BigOrLessAndBlackOrRed, { "Big", "Black" }, { "Clubs" } },
        { LevelType::BlackOrRed, { "Red" }, { "Big", "Spades" } },
        { LevelType::BigOrLess, { "Less" }, { "Red", "Diamonds" } },
        { LevelType::Suits, { "Clubs", "Diamonds", "Hearts", "Spades" }, { "Big", "Black" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Panel p;
        std::vector<ChoiceType> chosen;
        p.panel->InitDownPanel(c.type, [&](ChoiceType choice) { chosen.push_back(choice); });
        p.host.driver.Step(1);
        for (const char* name : c.shown)
            EXPECT_TRUE(p.scene.Tap(name)) << name;
        for (const char* name : c.hidden)
            EXPECT_EQ(p.scene.Find(name), nullptr) << name;
        // One callback per tap: the Suits case taps four widgets and expects four entries. Only
        // their number is compared, not which choice came.
        EXPECT_EQ(chosen.size(), c.shown.size());
    }
    // A level with one group of choices has it in the middle, at x 0. The callback can be null as
    // nothing is tapped here.
    Panel single;
    single.panel->InitDownPanel(LevelType::BigOrLess, nullptr);
    EXPECT_EQ(single.At("BigOrLessChoice").x, 0);
    EXPECT_EQ(single.At("BigOrLessChoice").y, 100);
}

TEST(ControlPanel, MarksOneSpentAttemptPerWrongPredictionAndNoMore)
{
    Panel p;
    p.panel->InitUpPanel(3, 0, false, nullptr, nullptr);
    // Of three attempts, 2 left means 3 - 2 = 1 mark, 1 left means 2 marks and 0 left means 3.
    for (int left : { 2, 1, 0 }) {
        p.panel->TryChangeAttempts(left);
        EXPECT_EQ(p.panel->SpentMarks(), 3 - left);
    }
    // Out of range: the marks stay, nothing is indexed past them.
    p.panel->TryChangeAttempts(-1);
    // Three left would stand for no marks at all, yet the count stays at 3: marks are not taken
    // back.
    p.panel->TryChangeAttempts(3);
    p.panel->TryChangeAttempts(-40);
    EXPECT_EQ(p.panel->SpentMarks(), 3);
}

TEST(ControlPanel, TheExitAndRepeatButtonsShowWhereTheLevelSettingsAllowThem)
{
    // Without a player model the level index passed in counts: level 1 allows neither,
    // level 4 both (exit from 4, repeat above 3).
    for (auto [index, shown] : { std::pair { 0, false }, std::pair { 3, true } }) {
        Panel p;
        int backs = 0;
        p.panel->InitUpPanel(
            3, index, false, [&] { ++backs; }, nullptr);
        p.host.driver.Step(1);
        EXPECT_EQ(p.scene.Find(ControlPanel::ExitButtonName) != nullptr, shown);
        EXPECT_EQ(p.scene.Find(ControlPanel::RepeatButtonName) != nullptr, shown);
        if (shown) {
            EXPECT_TRUE(p.scene.Tap(ControlPanel::ExitButtonName));
            EXPECT_EQ(backs, 1);
        }
    }
}

}
