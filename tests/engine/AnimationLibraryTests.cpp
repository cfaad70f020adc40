/*
 * Checks the authored animation files against what the code expects of them. The first pass loads
 * each controller in the content folder and collects the clip names its states use; the second
 * looks for clip files that none of them uses. The third takes the table of states and compares
 * looping, marks and the place of the last mark. Log capture starts before the first load, so
 * whatever is logged on the way fails the test at the end.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The states code plays by name, and the marks it waits for: a missing end mark leaves
// the card table or the loading screen waiting for ever.
struct StateContract {
    // The file name of the controller without its extension, as the library is asked for it.
    const char* controller;
    // Handed to Find as written, so the BaseLayer prefix belongs to the name where a row has it.
    const char* state;
    // The names of the clip's events, complete and in order.
    std::vector<std::string> marks;
    // Asks that the last mark also stands at the very end of the clip.
    bool endsWithComplete;
    bool loops;
};
// Looping and an end mark do not exclude each other: SceneLoader's Static has both. For the logo
// the order counts, with Action1 before CompleteAnim.
const StateContract Contracts[] = {
    { "Card", "BaseLayer.ShirtStatic", {}, false, false },
    { "Card", "BaseLayer.ShirtActive", {}, false, true },
    { "Card", "BaseLayer.ShirtRotateToHide", { "CompleteAnim" }, true, false },
    { "Card", "BaseLayer.FaceStatic", {}, false, false },
    { "Card", "BaseLayer.FaceTrueChoice", { "CompleteAnim" }, true, false },
    { "Card", "BaseLayer.FaceWrongChoice", { "CompleteAnim" }, true, false },
    { "CoinReward", "BaseLayer.Move", { "CompleteAnim" }, true, false },
    { "WinCountCoins", "BaseLayer.NumberWin", { "CompleteAnim" }, true, false },
    { "SceneLoader", "Show", { "CompleteAnim" }, true, false },
    { "SceneLoader", "Static", { "CompleteAnim" }, true, true },
    { "SceneLoader", "Hide", { "CompleteAnim" }, true, false },
    { "Logo", "LogoTrellaShow", { "Action1", "CompleteAnim" }, true, false },
    { "SettingsSwitch", "BaseLayer.StateOn", {}, false, false },
    { "SettingsSwitch", "BaseLayer.StateOff", {}, false, false },
    { "SettingsSwitch", "BaseLayer.MoveOn", {}, false, false },
    { "SettingsSwitch", "BaseLayer.MoveOff", {}, false, false },
    { "ShopLight", "Static", {}, false, false },
    { "ShopLight", "ReceiveStatic", {}, false, true },
    { "ShopEffect", "BaseLayer.Play", {}, false, false },
    { "TutorialArrow", "Show", {}, false, false },
    { "TutorialArrow", "Hide", {}, false, false },
    { "Button", "Pressed", {}, false, false },
    { "Button", "Disabled", {}, false, false },
};

TEST(AnimationLibrary, AuthoredControllersLoadCleanlyWithTheStatesCodePlays)
{
    Engine::LogCapture log;
    std::set<std::string> usedClips;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::PathOf("anim/controllers"))) {
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto controller = Engine::AnimationLibrary::Controller(name);
        ASSERT_NE(controller, nullptr);
        for (const auto& state : controller->GetStates()) {
            // Does not stop at the first failure, so one run names each state that lacks a clip.
            EXPECT_NE(state.clip, nullptr) << state.name;
            usedClips.insert(state.clipName);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::PathOf("anim/clips")))
        EXPECT_TRUE(usedClips.contains(entry.path().stem().string())) << entry.path() << " is used by no controller";

    for (const auto& c : Contracts) {
        SCOPED_TRACE(Engine::Str(c.controller, " ", c.state));
        auto controller = Engine::AnimationLibrary::Controller(c.controller);
        ASSERT_NE(controller, nullptr);
        const Engine::AnimatorState* state = controller->Find(c.state);
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->clip, nullptr);
        EXPECT_EQ(state->clip->IsLooping(), c.loops);
        std::vector<std::string> marks;
        for (const auto& event : state->clip->GetEvents())
            marks.push_back(event.name);
        // Compares whole lists, so an extra mark fails as much as a missing one, and an empty list
        // demands a clip without marks.
        EXPECT_EQ(marks, c.marks);
        if (c.endsWithComplete) {
            // A mark placed early would end the wait while the clip is still moving: a clip of 0.5
            // seconds needs its last mark at 0.5, give or take float rounding.
            EXPECT_FLOAT_EQ(state->clip->GetEvents().back().time, state->clip->GetLength());
        }
    }
    // Lines of any level count, each reported as a failure with its own text.
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
}

}
