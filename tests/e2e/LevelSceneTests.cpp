/*
 * Plays whole levels by tapping buttons on a stage whose script fixes which predictions are right.
 * A test usually makes the stage, waits for the deal, predicts card by card, waits for the win or
 * lose window and then checks the calls recorded from the model, the player's coins and the
 * table's state. The fakes' static settings are made before the step that uses them. The numbers
 * follow from two rules: the player starts with 100 coins and a won level pays 10 for each right
 * prediction, while the third wrong one loses it.
 */
#include "levelplay/CardBehaviour.h"
#include "levelplay/ControlPanel.h"
#include "tests/e2e/helpers/LevelStage.h"

#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace TestHelpers;
using MyGame::Level::LevelType;
// The script decides the outcome, not the button: W is right whether Big or Less is tapped, and L
// is wrong.
constexpr MoveType W = MoveType::WinCard;
constexpr MoveType L = MoveType::LoseCard;

// Builds the text under which a played advertisement is recorded, so a placement with the value 3
// is looked for as "Play 3".
std::string Placement(AdvertisePlacement placement)
{
    return "Play " + std::to_string(static_cast<int>(placement));
}

// Compares whole entries, arguments included: "ChangeCountCoins 10" does not match a recorded
// "ChangeCountCoins 100". It tells only whether a call occurred; Count is used where the number
// matters.
bool Has(const std::string& call)
{
    const auto& calls = ModelCalls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(LevelScene, AWonLevelPaysItsCoinsAndContinuesToTheNextLevel)
{
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, W, W }));
    ASSERT_TRUE(stage.WaitForDeal());
    EXPECT_EQ(stage.Count("LevelStarted"), 1);
    EXPECT_TRUE(Has("Tutorial start_level_1"));
    // A BigOrLess level offers only its own widget.
    EXPECT_TRUE(stage.scene.IsTappable("Big"));
    EXPECT_EQ(stage.scene.Find("Red"), nullptr);
    for (const char* button : { "Big", "Less", "Big" })
        ASSERT_TRUE(stage.Predict(button)) << button;
    // Choices are numbered from one, so the third prediction reports player_made_choice_3.
    EXPECT_TRUE(Has("Tutorial player_made_choice_3"));
    EXPECT_TRUE(Has("Tutorial animation_card_2_complete"));
    ASSERT_TRUE(stage.WaitForWindow("WinWindow"));
    EXPECT_EQ(stage.Count("WinLevel"), 1);
    EXPECT_EQ(stage.Count("ChangeCountCoins 30"), 1);
    // 100 at the start plus three right predictions at 10 each.
    EXPECT_EQ(stage.Player().coins, 130);
    EXPECT_TRUE(stage.Flow()->IsNonAction());

    // The count-up runs, then continue (no advertisement to offer) plays the after-win one.
    ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.scene.IsTappable("ContinueButton"); }, 5));
    // Two taps load once.
    ASSERT_TRUE(stage.scene.Tap("ContinueButton"));
    // The result of this tap is left unchecked, since the button may have stopped answering after
    // the first one. The counts below carry the test.
    stage.scene.Tap("ContinueButton");
    stage.scene.WaitSeconds(1);
    EXPECT_EQ(stage.Count(Placement(AdvertisePlacement::Level_Win_Continue)), 1);
    EXPECT_EQ(stage.Count("PlayLevel"), 1);
    EXPECT_EQ(stage.Count("GoToLobby"), 0);
}

TEST(LevelScene, ThreeWrongPredictionsLoseWithCardsLeftAndPayNothing)
{
    // Three misses in a row use up the attempts at the fourth card, so the fifth stays unplayed
    // and the level ends with cards left.
    LevelStage stage(ScriptedLevel(LevelType::BigOrLessAndBlackOrRed, { W, L, L, L, W }));
    ASSERT_TRUE(stage.WaitForDeal());
    auto* panel = stage.host.world.FindObject("SafeArea")->GetComponent<MyGame::LevelPlay::ControlPanel>();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(stage.Predict(i % 2 ? "Red" : "Big"));
        // The loop index happens to equal the misses so far: Big is right (0), Red is wrong (1),
        // Big is wrong (2). Black below makes the third.
        EXPECT_EQ(panel->SpentMarks(), i);
    }
    ASSERT_TRUE(stage.Predict("Black"));
    EXPECT_EQ(panel->SpentMarks(), 3);
    ASSERT_TRUE(stage.WaitForWindow("LoseWindow"));
    EXPECT_EQ(stage.Count("LoseLevel"), 1);
    EXPECT_EQ(stage.Count("WinLevel"), 0);
    EXPECT_EQ(stage.Player().coins, 100);
    // 10 is what the one right prediction would have paid in a won level.
    EXPECT_FALSE(Has("ChangeCountCoins 10"));
    // Below the exit level the lose window offers only the retry.
    EXPECT_EQ(stage.scene.Find("MenuButton"), nullptr);

    // Retry: one advertisement and one reload however often it is tapped.
    FakeAdvertise::Hold = true;
    ASSERT_TRUE(stage.scene.Tap("RetryButton"));
    stage.scene.Tap("RetryButton");
    // The advertisement is held open until this answer, so both taps fall before it ends. Even the
    // answer false leads on to the reload.
    stage.Advertise().Answer(false);
    stage.scene.WaitSeconds(1);
    EXPECT_EQ(stage.Count(Placement(AdvertisePlacement::Level_Lose_Repeat)), 1);
    EXPECT_EQ(stage.Count("RepeatLevel"), 1);
}

TEST(LevelScene, TheLoseWindowsExitGoesToTheLobbyAfterItsAdvertisement)
{
    // The second argument puts the stage on a level whose lose window has MenuButton, which the
    // test before finds missing at the default level.
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { L, L, L }), 5);
    ASSERT_TRUE(stage.WaitForDeal());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stage.Predict("Less"));
    ASSERT_TRUE(stage.WaitForWindow("LoseWindow"));
    ASSERT_TRUE(stage.scene.Tap("MenuButton"));
    stage.scene.WaitSeconds(1);
    EXPECT_EQ(stage.Count(Placement(AdvertisePlacement::Level_Exit)), 1);
    EXPECT_EQ(stage.Count("GoToLobby"), 1);
    EXPECT_EQ(stage.Count("RepeatLevel"), 0);
}

TEST(LevelScene, AWrongLastCardWithAttemptsLeftWins)
{
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, W, L }));
    ASSERT_TRUE(stage.WaitForDeal());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stage.Predict("Big"));
    ASSERT_TRUE(stage.WaitForWindow("WinWindow"));
    EXPECT_EQ(stage.Count("ChangeCountCoins 20"), 1);
    // One miss out of three attempts leaves two, so running out of cards counts as a win and pays
    // for the two right ones.
    EXPECT_EQ(stage.Flow()->Attempts(), 2);
}

TEST(LevelScene, TapsBeforeTheDealAndDuringAFlightAreIgnored)
{
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, W, W }));
    // The deal is under way: the button answers, the table plays nothing.
    ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.scene.IsTappable("Big"); }, 5));
    // A precondition of the test: were the table ready already, the tap below would be a valid
    // prediction.
    ASSERT_FALSE(stage.Table()->IsReadyForChoice());
    stage.scene.Tap("Big");
    EXPECT_EQ(stage.Table()->OpenedCardCount(), 0);
    EXPECT_FALSE(Has("Tutorial player_made_choice_1"));
    ASSERT_TRUE(stage.WaitForDeal());

    ASSERT_TRUE(stage.scene.Tap("Big"));
    ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.Table()->IsAnimation(); }, 1));
    // Waits well into the running animation before tapping again. Had that tap been taken, two
    // cards would be open at the end instead of one.
    stage.scene.WaitSeconds(0.8);
    stage.scene.Tap("Less");
    ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.Table()->IsReadyForChoice(); }, 3));
    EXPECT_EQ(stage.Table()->OpenedCardCount(), 1);
}

TEST(LevelScene, TheExitButtonLeavesOnlyBetweenPredictions)
{
    // The exit button shows from level 4 on.
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, W, W }), 3);
    bool left = false;
    ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.Flow() && stage.scene.IsTappable("ExitButton"); }, 5));
    auto exit = stage.Flow()->OnLevelExit.Add([&] { left = true; });
    // The button itself accepts the tap while cards are moving; what must not happen is the model
    // call, so the tap and the call are checked separately.
    ASSERT_TRUE(stage.scene.Tap("ExitButton"));
    EXPECT_FALSE(Has("BackLevel")) << "during the deal";
    ASSERT_TRUE(stage.WaitForDeal());
    ASSERT_TRUE(stage.scene.Tap("Big"));
    ASSERT_TRUE(stage.scene.Tap("ExitButton"));
    EXPECT_FALSE(Has("BackLevel")) << "during a prediction";
    ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.Table()->IsReadyForChoice(); }, 3));
    ASSERT_TRUE(stage.scene.Tap("ExitButton"));
    EXPECT_EQ(stage.Count("BackLevel"), 1);
    EXPECT_TRUE(left);
    EXPECT_EQ(stage.Player().coins, 100) << "leaving pays nothing";
    // The one open card dates from the prediction above; after leaving, a further tap must not
    // open a second.
    stage.scene.Tap("Big");
    EXPECT_EQ(stage.Table()->OpenedCardCount(), 1);
}

TEST(LevelScene, TheBackKeyDoesNothingDuringPlay)
{
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, W }));
    ASSERT_TRUE(stage.WaitForDeal());
    ASSERT_TRUE(stage.Predict("Big"));
    // A copy, not a reference: comparing the live record with itself would pass whatever the back
    // key did.
    auto calls = ModelCalls();
    stage.scene.PressBack();
    stage.scene.WaitSeconds(0.5);
    EXPECT_EQ(ModelCalls(), calls);
    EXPECT_TRUE(stage.Table()->IsReadyForChoice());
    EXPECT_EQ(stage.ShownWindow(), "");
}

// Four right predictions earn 40, so a watched video ends at 100 + 40 + 40 = 180 and a skipped one
// at 140. The advertisement is counted once in both cases.
TEST(LevelScene, TheDoubleRewardPaysOnlyForAWatchedVideo)
{
    for (bool watched : { true, false }) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        FakeAdvertise::Available = true;
        FakeAdvertise::Watched = watched;
        LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, W, W, W }));
        ASSERT_TRUE(stage.WaitForDeal());
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(stage.Predict("Big"));
        ASSERT_TRUE(stage.WaitForWindow("WinWindow"));
        ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.scene.IsTappable("AdvertiseButton"); }, 5));
        ASSERT_TRUE(stage.scene.Tap("AdvertiseButton"));
        stage.scene.WaitSeconds(2.5);
        EXPECT_EQ(stage.Count(Placement(AdvertisePlacement::Level_Win_DoubleReward)), 1);
        EXPECT_EQ(stage.Player().coins, watched ? 180 : 140);
        // The continue button is there either way.
        ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.scene.IsTappable("ContinueButton"); }, 3));
    }
}

// A single winning card reaches the win window at once. Continue then tries the waiting gift: a
// granted one leads to GoToLobby, one not shown to PlayLevel, and ShowReward is recorded once
// either way.
TEST(LevelScene, AGiftAfterAWinLeadsToTheLobbyAndOneThatCannotShowLetsTheFlowGoOn)
{
    for (auto outcome : { MyGame::Economy::RewardOutcome::Granted, MyGame::Economy::RewardOutcome::NotShown }) {
        bool granted = outcome == MyGame::Economy::RewardOutcome::Granted;
        SCOPED_TRACE(granted ? "granted" : "not shown");
        FakeItems::Gifts = 1;
        FakeItems::Outcome = outcome;
        LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W }));
        ASSERT_TRUE(stage.WaitForDeal());
        ASSERT_TRUE(stage.Predict("Big"));
        ASSERT_TRUE(stage.WaitForWindow("WinWindow"));
        ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.scene.IsTappable("ContinueButton"); }, 5));
        ASSERT_TRUE(stage.scene.Tap("ContinueButton"));
        stage.scene.WaitSeconds(1);
        EXPECT_EQ(stage.Count("ShowReward"), 1);
        EXPECT_EQ(stage.Count(granted ? "GoToLobby" : "PlayLevel"), 1);
    }
}

TEST(LevelScene, AnAnswerShowsItsMarkWithinHalfASecondAndTheNextCardIsReadyWithinTwo)
{
    // The first card gives the right mark and the second the wrong one. The third is never tapped;
    // it is there so that the table becomes ready again after the second.
    LevelStage stage(ScriptedLevel(LevelType::BigOrLess, { W, L, W }));
    ASSERT_TRUE(stage.WaitForDeal());
    for (const char* mark : { "RightMark", "WrongMark" }) {
        SCOPED_TRACE(mark);
        // Taken before the tap, because the table moves on to another card once this one is
        // answered.
        MyGame::LevelPlay::CardBehaviour* card = stage.Table()->CardToChoice();
        ASSERT_NE(card, nullptr);
        Engine::GameObject* shown = card->GetGameObject().FindChild(std::string("Body/") + mark);
        ASSERT_NE(shown, nullptr);
        double tapped = stage.host.world.GetTime().GetTime();
        ASSERT_TRUE(stage.scene.Tap("Big"));
        // Besides being active, the mark must have grown past a scale of 0.4, so one that is
        // switched on but still tiny does not count as shown.
        ASSERT_TRUE(stage.scene.WaitUntil(
            [&] { return shown->IsActiveInHierarchy() && shown->GetTransform().GetLocalScale().x > 0.4f; }, 0.6));
        // The wait allows 0.6 seconds, more than the limit, so a slightly late mark fails here
        // with its measured time. The pair 2.5 and 2.0 below works alike, and both run from the
        // tap in the world's time.
        EXPECT_LE(stage.host.world.GetTime().GetTime() - tapped, 0.5);
        ASSERT_TRUE(stage.scene.WaitUntil([&] { return stage.Table()->IsReadyForChoice(); }, 2.5));
        EXPECT_LE(stage.host.world.GetTime().GetTime() - tapped, 2.0);
    }
}

}
