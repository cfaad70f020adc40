/*
 * Tests the item model: counts at the limits of int, the gifts due by level or event, the window
 * that offers a gift, and the mending of a damaged stored list. A fake catalogue fills the
 * customization slot, so the gifts due depend on the level, the stored event and the items already
 * held. The host's fake windows keep each request until the test submits or closes it. A stored
 * event or item list must be written before Start, which loads it.
 */
#include "economy/MItems.h"

#include "economy/ICustomization.h"
#include "economy/IPlayer.h"
#include "economy/IPlayerDebug.h"
#include "economy/PresentWindowData.h"
#include "engine/Log.h"
#include "tests/economy/helpers/EconomyHost.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using MyGame::Core::Game;
using MyGame::Core::GameModel;
using namespace MyGame::Economy;

// A catalogue of the test's own: two card backs and three tables, one of each way to get them.
class FakeCustomization final : public ICustomization {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    std::vector<CustomizationElement> GetElements(CustomizationType type) const override
    {
        std::vector<CustomizationElement> of;
        // The loop keeps the returned temporary vector alive until it ends, and filtering
        // preserves the catalogue's order.
        for (const auto& element : GetElements())
            if (element.Type == type)
                of.push_back(element);
        return of;
    }
    std::vector<CustomizationElement> GetElements() const override
    {
        using enum CustomizationType;
        using enum ReceiveType;
        // The expected gift lists follow this order, card backs before tables. back_snow and
        // back_priced are sold and table_advert needs a video, so none of the three may appear as
        // a level gift. table_pine needs level 40 and stays out of reach in the low-level cases.
        return {
            { "back_level0", ColorShirtCard, UnlockLevel, 0, "", false, false, "" },
            { "back_snow", ColorShirtCard, Price, 0, "", false, false, "" },
            { "back_priced", ColorShirtCard, Price, 1, "", false, false, "" },
            { "table_level3", ColorBackField, UnlockLevel, 3, "back_level0", false, false, "" },
            { "table_level5", ColorBackField, UnlockLevel, 5, "back_level0", false, false, "" },
            { "table_advert", ColorBackField, Advertise, 0, "back_level0", false, false, "" },
            { "table_pine", ColorBackField, UnlockLevel, 40, "back_snow", false, false, "" },
        };
    }
    std::optional<CustomizationElement> GetCurrentElement(CustomizationType) const override { return {}; }
    std::optional<CustomizationElement> GetElement(CustomizationType, std::string_view) const override { return {}; }
    void SetCurrentElement(CustomizationType, std::string_view) override { }
    bool BuyElement(CustomizationType, std::string_view) override { return false; }
    void UnlockByAdvertise(CustomizationType, std::string_view, std::function<void(bool)> onComplete) override
    {
        // Answers at once, so no caller is left waiting for a callback.
        onComplete(false);
    }
    std::vector<CustomizationElement> GetElementForBuy() const override { return {}; }
};

struct ItemsModel : ::testing::Test, TestHelpers::EconomyHost {
    ItemsModel()
    {
        Game::Install<ICustomization, FakeCustomization>(GameModel::Customization);
        // The Christmas list mixes a priced element, a name the catalogue lacks and a table for
        // level 40, which shows what an event gift may bypass and what is skipped.
        settings.Write("EventSettings", R"({"events": [
            {"Type": 0, "ID": "none", "Rewards": []},
            {"Type": 1, "ID": "christmas", "Rewards": ["back_snow", "no_such_element", "table_pine"]}
        ]})");
    }
    IItems& Items() { return *Game::Items(); }
    void AtLevel(int level)
    {
        // The debug interface is reached by a cast across from IPlayer, which throws if the model
        // does not implement it. StepLevel takes a difference: from level 5 to 40 it is asked for
        // 35.
        auto& debug = dynamic_cast<IPlayerDebug&>(*Game::Player());
        ASSERT_TRUE(debug.StepLevel(level - Game::Player()->Level()));
    }
    std::vector<std::string> DueNames()
    {
        std::vector<std::string> names;
        // Asking grants nothing, so the same names come back until the items are owned.
        for (const auto& element : Items().GetAvailableRewardItems())
            names.push_back(element.Name);
        return names;
    }
    // Adds the item directly, without the gift window.
    void Own(const char* name) { ASSERT_TRUE(Items().ChangeItemCount(name, 1)); }
};

TEST_F(ItemsModel, CountChangesAtTheBounds)
{
    struct Case {
        const char* name;
        // Empty means no entry at all, which the model keeps apart from an entry with count 0.
        std::optional<int> held;
        int delta;
        bool changed;
        std::optional<int> after;
    };
    constexpr int Max = std::numeric_limits<int>::max();
    // A change of 0 on an unknown name succeeds and creates an entry with count 0. A refused
    // change leaves the old count: it is not cut to fit, so 3 with -5 stays 3. The last rows use
    // values whose plain int sum or negation would overflow.
    const Case cases[] = {
        { "spend from nothing", std::nullopt, -1, false, std::nullopt },
        { "nothing from nothing", std::nullopt, 0, true, 0 },
        { "spend more than held", 3, -5, false, 3 },
        { "spend all", 5, -5, true, 0 },
        { "up to the largest count", Max - 1, 1, true, Max },
        { "past the largest count", Max, 1, false, Max },
        { "the largest earning twice", Max, Max, false, Max },
        { "the largest spending", 0, std::numeric_limits<int>::min(), false, 0 },
    };
    Start();
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name for each row (x1, x2 and so on) keeps counts from carrying over.
        const std::string name = "x" + std::to_string(++round);
        if (c.held) {
            ASSERT_TRUE(Items().ChangeItemCount(name, *c.held));
        }
        EXPECT_EQ(Items().ChangeItemCount(name, c.delta), c.changed);
        const Item* item = Items().GetItem(name);
        EXPECT_EQ(item ? std::optional<int>(item->Count) : std::nullopt, c.after);
    }
}

TEST_F(ItemsModel, GiftsDueByLevel)
{
    struct Case {
        int level;
        std::vector<std::string> due;
    };
    // Gifts begin at level 3: back_level0 asks for level 0 but is not due at 0 or 2. The rows
    // climb within one game, with steps of 0, 2, 1, 2 and 35.
    const Case cases[] = {
        { 0, {} },
        { 2, {} },
        { 3, { "back_level0", "table_level3" } },
        { 5, { "back_level0", "table_level3", "table_level5" } },
        { 40, { "back_level0", "table_level3", "table_level5", "table_pine" } },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        AtLevel(c.level);
        EXPECT_EQ(DueNames(), c.due) << "priced and advertised elements are never level gifts";
    }
    Own("table_level3");
    EXPECT_EQ(DueNames(), (std::vector<std::string> { "back_level0", "table_level5", "table_pine" }));
}

TEST_F(ItemsModel, PendingEventGiftsComeBeforeLevelGifts)
{
    // Type 1 is the Christmas entry of the settings. It has to be stored before Start for the
    // event to be running.
    store.Set("event", R"({"Type":1})");
    Start();
    AtLevel(2);
    EXPECT_TRUE(DueNames().empty()) << "no gifts below level 3, not even event gifts";
    AtLevel(5);
    // At level 5 three level gifts are due as well, but they are held back while an event gift is
    // still unowned. back_snow is offered although it is priced, and table_pine although it asks
    // for level 40.
    EXPECT_EQ(DueNames(), (std::vector<std::string> { "back_snow", "table_pine" }))
        << "in the event's order, names of no element skipped, even below the element's own level";
    Own("back_snow");
    EXPECT_EQ(DueNames(), std::vector<std::string> { "table_pine" });
    Own("table_pine");
    // With both event gifts owned, the level gifts show up again.
    EXPECT_EQ(DueNames(), (std::vector<std::string> { "back_level0", "table_level3", "table_level5" }));
}

TEST_F(ItemsModel, AnAcceptedGiftIsGrantedOnceAndRememberedUntilCleared)
{
    Start();
    std::vector<RewardOutcome> outcomes;
    auto show = [&](const char* name) {
        CustomizationElement element;
        // Only the name is filled in, and that is enough for the gift to be granted.
        element.Name = name;
        Items().ShowReward(element, [&](RewardOutcome outcome) { outcomes.push_back(outcome); });
    };

    show("table_level3");
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_EQ(windows.requests[0].name, "PresentWindow");
    EXPECT_EQ(std::any_cast<PresentWindowData>(windows.requests[0].options.Data()).Element.Name, "table_level3");
    // A double tap on accept: the submit action runs twice before the window is gone.
    windows.requests[0].options.ExecuteOnSubmitActionWindow();
    windows.Submit();
    // The second submit neither adds to the count nor reports a second outcome.
    EXPECT_EQ(Items().GetItem("table_level3")->Count, 1);
    EXPECT_EQ(outcomes, std::vector<RewardOutcome> { RewardOutcome::Granted });

    show("back_level0");
    windows.Submit();
    // Keep reads the list and leaves it; Clear returns it and empties it, which is why the second
    // Clear finds nothing. Names come in the order they were accepted.
    EXPECT_EQ(Items().GetUnlockRewardItems(UnlockedNames::Keep).size(), 2u);
    EXPECT_EQ(Items().GetUnlockRewardItems(UnlockedNames::Clear),
        (std::vector<std::string> { "table_level3", "back_level0" }));
    EXPECT_TRUE(Items().GetUnlockRewardItems(UnlockedNames::Clear).empty());
}

TEST_F(ItemsModel, AGiftThatCannotBeShownOrIsNotAcceptedEndsTheChainWithoutGranting)
{
    Start();
    std::vector<RewardOutcome> outcomes;
    CustomizationElement element;
    element.Name = "table_level3";
    auto record = [&](RewardOutcome outcome) { outcomes.push_back(outcome); };

    // A refused window is answered inside ShowReward, with no submit or close from the test.
    windows.refuse = true;
    Engine::LogCapture quiet;
    Items().ShowReward(element, record);
    EXPECT_EQ(outcomes, std::vector<RewardOutcome> { RewardOutcome::NotShown }) << "at once, so the caller goes on";

    windows.refuse = false;
    // The failed attempt does not use up the gift: the same element can be offered again. Closing
    // without accepting reports NotShown too.
    Items().ShowReward(element, record);
    windows.Close();
    EXPECT_EQ(outcomes, (std::vector<RewardOutcome> { RewardOutcome::NotShown, RewardOutcome::NotShown }));
    EXPECT_EQ(Items().GetItem("table_level3"), nullptr);
    EXPECT_TRUE(Items().GetUnlockRewardItems(UnlockedNames::Keep).empty());
}

TEST_F(ItemsModel, ADamagedStoredListIsMendedOnLoad)
{
    // The negative coins become 0, the nameless entry is dropped, and of the two back_snow entries
    // the first wins, so its count is 1 and not 9 or 10. Each mend logs one warning, three in all.
    store.Set("items",
        R"({"Items":[{"Name":"coins","Count":-50},{"Name":"back_snow","Count":1},{"Name":"","Count":3},{"Name":"back_snow","Count":9}]})");
    // Without a player record this would be a first run, and start coins would be added to the
    // mended 0.
    store.Set("player", R"({"Level":0,"LevelDB":0,"ShowRateUs":false})");
    Engine::LogCapture log;
    Start();
    const std::vector<Item> expected { { "coins", 0 }, { "back_snow", 1 } };
    EXPECT_EQ(Items().GetAllItems(), expected);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "save record \"items\""), 3);
}

}
