/*
 * Checks that a back press runs the topmost live action of a stack, first on EscapeActionStack
 * alone and then through a running lobby. Owners push an action, optionally tied to a lifetime,
 * and remove it by id; running it does not take it off. The lobby tests add frames, scene changes
 * and quitting, and read the results from press counts and a journal.
 */
#include "core/scenes/BackButton.h"

#include "core/registry/GameCore.h"
#include "engine/anim/Animator.h"
#include "tests/core/helpers/SceneHost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using MyGame::Core::EscapeActionId;
using MyGame::Core::EscapeActionStack;
using MyGame::Core::GameCore;
using TestHelpers::LobbyGame;
using Journal = std::vector<std::string>;

TEST(EscapeActionStack, RunsTheTopLiveEntryAndLeavesRemovalToItsOwner)
{
    EscapeActionStack stack;
    Journal ran;
    Engine::Lifetime window;
    Engine::Lifetime tab;
    stack.Push([&] { ran.push_back("quit"); });
    auto tabAction = stack.Push(tab.Token(), [&] { ran.push_back("tab"); });
    auto windowAction = stack.Push(window.Token(), [&] { ran.push_back("window"); });
    EXPECT_EQ(stack.Push(nullptr), 0u) << "an empty action is refused";

    EXPECT_TRUE(stack.RunTop());
    EXPECT_TRUE(stack.RunTop());
    EXPECT_EQ(ran, (Journal { "window", "window" })) << "running leaves the stack as it was";

    // The window is destroyed without removing its entry: it leaves the stack with it.
    window.Kill();
    // Three entries were pushed; the dead window leaves two, and its id no longer removes
    // anything.
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_FALSE(stack.Remove(windowAction));
    ran.clear();
    stack.RunTop();
    EXPECT_TRUE(stack.Remove(tabAction));
    EXPECT_FALSE(stack.Remove(tabAction));
    stack.RunTop();
    EXPECT_EQ(ran, (Journal { "tab", "quit" }));

    // An action may remove its own entry and push another while it runs.
    EscapeActionId closing = 0;
    // The id is captured by reference because Push returns it only after the lambda is built. The
    // entry pushed from inside waits for the next RunTop.
    closing = stack.Push([&] {
        ran.push_back("close");
        stack.Remove(closing);
        stack.Push([&] { ran.push_back("next"); });
    });
    ran.clear();
    stack.RunTop();
    stack.RunTop();
    EXPECT_EQ(ran, (Journal { "close", "next" }));

    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_FALSE(stack.RunTop());
}

TEST(BackButton, RunsTheTopActionOncePerPressAndIsIgnoredThroughoutASceneChange)
{
    LobbyGame lobby;
    ASSERT_NE(lobby.back, nullptr);
    lobby.PressBack();
    // Three more frames without a press must not repeat the action.
    lobby.game.host.driver.Step(3);
    EXPECT_EQ(lobby.backPresses, 1);

    // Pressed in every frame of a move: in Show, in the Static cycles and in Hide.
    ASSERT_TRUE(lobby.game.Scenes().LoadScene("Level"));
    std::set<std::string> pressedIn;
    while (lobby.game.Scenes().IsLoading() && pressedIn.size() < 1000) {
        if (Engine::GameObject* screen = lobby.game.host.world.FindObject("SceneLoaderPrefab"))
            pressedIn.insert(screen->GetComponent<Engine::Animator>()->GetCurrentStateName());
        // PressBack also moves the frames on; the loop has no other step that would let the
        // loading progress.
        lobby.PressBack();
    }
    EXPECT_EQ(pressedIn, (std::set<std::string> { "BaseLayer.Show", "BaseLayer.Static", "BaseLayer.Hide" }));
    EXPECT_EQ(lobby.backPresses, 1) << "blocked from the start of the move until the level is uncovered";
    lobby.PressBack();
    EXPECT_EQ(lobby.backPresses, 2);
}

TEST(BackButton, QuitsFromTheBottomOfTheStackAfterAFlushedSave)
{
    LobbyGame lobby;
    ASSERT_NE(lobby.back, nullptr);
    auto& actions = lobby.back->EscapeActions;
    // Clearing the lobby's own entries puts ExitGame at the bottom.
    actions.Clear();
    actions.Push(GameCore::ExitGame);
    Engine::GameObject& window = lobby.game.host.world.CreateObject("Window");
    auto close = actions.Push(window.GetLifetime().Token(), [&] { lobby.game.journal.push_back("window closed"); });

    lobby.PressBack();
    EXPECT_EQ(lobby.game.journal, (Journal { "window closed" }));
    EXPECT_FALSE(lobby.game.host.world.IsQuitRequested());

    // The owner has to remove the entry, or the next press would run the window's action again and
    // not reach ExitGame.
    actions.Remove(close);
    lobby.PressBack();
    EXPECT_EQ(lobby.game.journal, (Journal { "window closed", "flush" }));
    EXPECT_TRUE(lobby.game.host.world.IsQuitRequested());
}

}
