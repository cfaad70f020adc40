/*
 * Plays one clip on an Animator and checks that its timed events come out of the AnimStopAction on
 * the same object as separate signals. The handlers write to one shared list, so the comparison
 * covers order as well as delivery.
 */
#include "core/markers/AnimStopAction.h"

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/backend/null/Headless.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using MyGame::Core::AnimStopAction;

// The logo: a sound at the action mark, the next start-up state at the end mark.
TEST(AnimStopAction, MarksOfAPlayingClipReachTheRelay)
{
    Engine::Headless host { 0.25f };
    Engine::GameObject& logo = host.world.CreateObject("Logo");
    auto& relay = logo.AddComponent<AnimStopAction>();
    auto& animator = logo.AddComponent<Engine::Animator>();
    // CompleteAnim and Unknown share time 1: a name without a signal must end in a single warning
    // and not swallow the mark beside it.
    auto clip = Engine::AnimationClip::FromJson(Engine::Json::parse(R"({ "events": [
        { "time": 0.25, "name": "Action1" }, { "time": 0.5, "name": "Action5" }, { "time": 1, "name": "CompleteAnim" },
        { "time": 1, "name": "Unknown" } ] })"),
        "Logo.json", "Logo");
    ASSERT_TRUE(clip);
    auto controller = std::make_shared<Engine::AnimatorController>("Logo");
    controller->AddState({ "LogoShow", "Logo", std::make_shared<const Engine::AnimationClip>(*clip), 1, "" });
    animator.SetController(controller);

    std::vector<std::string> heard;
    auto action = relay.OnAnimAction1.Add([&] { heard.push_back("sound"); });
    auto fifth = relay.OnAnimAction5.Add([&] { heard.push_back("fifth"); });
    auto complete = relay.OnAnimComplete.Add([&] { heard.push_back("next state"); });
    // Handlers and log capture are in place before Play, since the steps that follow run past the
    // last marks.
    Engine::LogCapture log;
    animator.Play("LogoShow");
    host.driver.Step(8);
    EXPECT_EQ(heard, (std::vector<std::string> { "sound", "fifth", "next state" }));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "'Unknown'"), 1);
}

}
