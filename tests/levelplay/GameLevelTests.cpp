/*
 * Deals a small table of five cards in a headless world and plays predictions on it, checking when
 * predictions are accepted, which card is up for choice and how stacks split as cards leave. A
 * test makes a Table, runs Deal and then Predict, each of which steps the scene until the table's
 * callback arrives. That order matters, since the table refuses predictions before the deal has
 * ended and while another one runs. Regroup is static and is checked on bare points.
 */
#include "levelplay/GameLevel.h"

#include "core/random/GameRandom.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/testing/SceneDriver.h"
#include "levelplay/CardBehaviour.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using MyGame::Level::DB::LevelData;
using MyGame::Level::GameLevel::ChoiceType;
using MyGame::Level::GameLevel::Field::Point;
using MyGame::Level::GameLevel::Field::StackPoints;
using MyGame::LevelPlay::CardBehaviour;
using MyGame::LevelPlay::GameLevel;

StackPoints Stack(std::initializer_list<Point> points)
{
    return StackPoints { std::vector<Point>(points) };
}

// Three stacks: one of three cards that falls apart once its top card goes, two single cards.
LevelData ThreeStacks()
{
    LevelData level;
    level.ActiveCardPoint = { 4, 2 };
    level.PlacesCardsPoint = { Stack({ { 0, 0 }, { 0, 1 }, { 0, 3 } }), Stack({ { 2, 0 } }), Stack({ { 2, 3 } }) };
    // Must match the points above: 3 + 1 + 1 = 5 cards.
    level.CountCards = 5;
    return level;
}

struct Table {
    Table()
    {
        // A fixed seed, set before the table exists, makes the draws from this shared generator
        // the same on each run.
        MyGame::Core::GameRandom().Seed(5);
        host.world.GetScreen().SetSize(1080, 1920);
        CardBehaviour::RegisterTemplate(host.world.GetTemplates());
        Engine::GameObject& spawn = host.world.CreateObject("SpawnCard");
        spawn.GetTransform().SetPosition({ 0, 7, 0 });
        table = &host.world.CreateObject("Table").AddComponent<GameLevel>();
        table->Init(ThreeStacks(), spawn);
    }
    // Starts the deal and waits for its end.
    void Deal()
    {
        table->TryStartAnimation([this] { dealt = true; });
        // A failed ASSERT leaves only this helper, and the test that called it carries on. The
        // wait gives up after 5 seconds, so a deal that never ends fails instead of hanging.
        ASSERT_TRUE(scene.WaitUntil([this] { return dealt; }, 5));
    }
    // One prediction, to its end.
    bool Predict(ChoiceType choice, bool* noCard = nullptr)
    {
        bool done = false;
        // The verdict is returned at once, while the callback comes when the prediction has run to
        // its end. Its second argument tells that no card is left and is handed on through noCard.
        auto verdict = table->TryPlayerChoice(choice, nullptr, [&](bool, bool none) {
            done = true;
            if (noCard)
                *noCard = none;
        });
        EXPECT_TRUE(verdict.has_value());
        EXPECT_TRUE(scene.WaitUntil([&] { return done; }, 5));
        // A refused prediction has no verdict and reads as false here; the check above has already
        // recorded it as a failure.
        return verdict.value_or(false);
    }

    Engine::Headless host;
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
    GameLevel* table = nullptr;
    bool dealt = false;
};

TEST(GameLevel, RegroupsAStackWhoseCoveringCardLeft)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point>> before;
        std::vector<std::vector<Point>> after;
    };
    // In the second case (0,0) opens a group and (0,3), three columns away, opens another. (0,1)
    // is near (0,0), so it opens none and goes into the newest group, although (0,3) is two
    // columns from it.
    const Case cases[] = {
        { "columns two apart split", { { { 0, 1 }, { 0, 3 } } }, { { { 0, 1 } }, { { 0, 3 } } } },
        { "a card near an earlier card joins the newest group", { { { 0, 0 }, { 0, 3 }, { 0, 1 } } },
            { { { 0, 0 } }, { { 0, 3 }, { 0, 1 } } } },
        { "neighbours stay one stack", { { { 0, 0 }, { 1, 1 }, { 2, 0 } } }, { { { 0, 0 }, { 1, 1 }, { 2, 0 } } } },
        { "stacks are never joined", { { { 0, 0 } }, { { 0, 1 } } }, { { { 0, 0 } }, { { 0, 1 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameLevel::Regroup(c.before), c.after);
    }
}

TEST(GameLevel, RefusesPredictionsUntilTheDealEndsAndWhileOneRuns)
{
    Table t;
    // An empty result means refused, which differs from false, a prediction that was taken and
    // turned out wrong.
    EXPECT_FALSE(t.table->TryPlayerChoice(ChoiceType::Big, nullptr, nullptr).has_value());
    t.table->TryStartAnimation([&] { t.dealt = true; });
    // Three frames land in the middle of the deal, long before its end.
    t.scene.WaitFrames(3);
    EXPECT_FALSE(t.table->TryPlayerChoice(ChoiceType::Big, nullptr, nullptr).has_value());
    EXPECT_EQ(t.table->OpenedCardCount(), 0);
    ASSERT_TRUE(t.scene.WaitUntil([&] { return t.dealt; }, 5));

    ASSERT_TRUE(t.table->TryPlayerChoice(ChoiceType::Big, nullptr, nullptr).has_value());
    EXPECT_FALSE(t.table->TryPlayerChoice(ChoiceType::Less, nullptr, nullptr).has_value());
    // Only the accepted prediction opened a card; the refused one left the count alone.
    EXPECT_EQ(t.table->OpenedCardCount(), 1);
}

TEST(GameLevel, DealsFlipsTheActiveCardAndMarksTheFirstStacksTopCard)
{
    Table t;
    // Five face-down cards are dealt 0.1 s apart before the active card flies.
    t.Deal();
    CardBehaviour* active = t.table->ActiveCard();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->IsOpened());
    EXPECT_EQ(active->GetGameObject().GetName(), GameLevel::ActiveCardName);
    Engine::Vector3 place = t.table->GetField()->PlaceActiveCard();
    EXPECT_NEAR(active->GetTransform().GetPosition().y, place.y, 1e-3);
    ASSERT_NE(t.table->CardToChoice(), nullptr);
    // Names carry the stack and the place in it as dealt: Card00, Card01 and Card02 form the first
    // stack, Card10 and Card20 are the single cards.
    EXPECT_EQ(t.table->CardToChoice()->GetGameObject().GetName(), "Card00");
    EXPECT_TRUE(t.table->IsReadyForChoice());
}

TEST(GameLevel, PlaysEveryCardAndRegroupsTheStacksOnTheWay)
{
    Table t;
    t.Deal();
    std::set<std::string> flown;
    bool noCard = false;
    t.Predict(ChoiceType::Red, &noCard);
    EXPECT_FALSE(noCard);
    // Card00 has gone; (0,1) and (0,3) are apart and now two stacks of their own.
    auto stacks = t.table->Stacks();
    // The first stack of three gave up one card and split in two, which with the two single cards
    // makes 4. Names stay as dealt, so Card02 now heads a stack of its own.
    ASSERT_EQ(stacks.size(), 4u);
    EXPECT_EQ(stacks[0][0]->GetGameObject().GetName(), "Card01");
    EXPECT_EQ(stacks[1][0]->GetGameObject().GetName(), "Card02");
    EXPECT_EQ(t.table->ActiveCard()->GetGameObject().GetName(), "Card00");
    for (int i = 0; i < 4; ++i) {
        // The name is taken before the prediction, because afterwards that card is the active one
        // and another is up for choice. Four different names show that no card is played twice.
        flown.insert(t.table->CardToChoice()->GetGameObject().GetName());
        t.Predict(ChoiceType::Black, &noCard);
    }
    EXPECT_TRUE(noCard);
    EXPECT_TRUE(t.table->IsNoCards());
    EXPECT_EQ(flown.size(), 4u);
    // The five table cards count, the active card that was dealt open does not.
    EXPECT_EQ(t.table->OpenedCardCount(), 5);
    EXPECT_FALSE(t.table->TryPlayerChoice(ChoiceType::Big, nullptr, nullptr).has_value());
}

TEST(GameLevel, ATapOnAnotherStacksTopCardMakesItTheCardToChoose)
{
    Table t;
    t.Deal();
    // The second card of the first stack lies under its top card: a tap there selects nothing new.
    ASSERT_TRUE(t.scene.Tap("Card01"));
    EXPECT_EQ(t.table->CardToChoice()->GetGameObject().GetName(), "Card00");
    ASSERT_TRUE(t.scene.Tap("Card20"));
    EXPECT_EQ(t.table->CardToChoice()->GetGameObject().GetName(), "Card20");
    // A second tap on the chosen card leaves it chosen; it does not toggle.
    ASSERT_TRUE(t.scene.Tap("Card20"));
    EXPECT_EQ(t.table->CardToChoice()->GetGameObject().GetName(), "Card20");

    // Taps while stopped or during a prediction are dropped, not kept for later.
    t.table->SetStop(true);
    ASSERT_TRUE(t.scene.Tap("Card10"));
    t.table->SetStop(false);
    // Gives the table a frame in which a tap kept from the stop would show up.
    t.scene.WaitFrames(1);
    EXPECT_EQ(t.table->CardToChoice()->GetGameObject().GetName(), "Card20");
}

TEST(GameLevel, EachCardOnThePileLiesAtItsOwnTilt)
{
    Table t;
    t.Deal();
    std::set<int> tilts;
    for (int i = 0; i < 5; ++i) {
        // The pointer is kept from before the prediction, as CardToChoice moves on to another card
        // once this one is on the pile.
        CardBehaviour* card = t.table->CardToChoice();
        t.Predict(ChoiceType::Big);
        tilts.insert(static_cast<int>(card->GetTransform().GetLocalRotation() * 100));
    }
    // Tilts are cut to hundredths, so two cards may fall on the same number: 3.141 and 3.149 both
    // give 314. Hence more than two different values are asked for, not five.
    EXPECT_GT(tilts.size(), 2u);
}

}
