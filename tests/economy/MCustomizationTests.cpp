/*
 * Runs the customization shop on a started core with an in-memory store, and checks default
 * grants, coin purchases, advertisement unlocks and what a restart brings back. Settings are
 * written in the fixture's constructor and read once the models start, so a test may still replace
 * a setting before it calls Start. Results are read back from the shop's current element, the
 * player's coins, the item list that stands for ownership, and the stored shop record.
 * Advertisements are answered by a fake whose outcome the test sets.
 */
#include "economy/MCustomization.h"

#include "economy/IAdvertise.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "economy/Reward.h"
#include "engine/Log.h"
#include "tests/economy/helpers/EconomyHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using MyGame::Core::Game;
using MyGame::Core::GameModel;
using namespace MyGame::Economy;
using enum CustomizationType;

// Answers every advertisement with the outcome the test sets.
class FakeAdvertise final : public IAdvertise {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    bool IsAvailable(AdvertisePlacement) override { return true; }
    void Play(AdvertisePlacement placement, std::function<void(bool)> onComplete) override
    {
        // The answer is given inside the call, so a test can check the outcome on the line after
        // UnlockByAdvertise.
        placements.push_back(placement);
        onComplete(rewarded);
    }
    void Skip(const Reward&) override { }

    // Static because Install takes only the type, so a test never holds the instance. The values
    // therefore outlive a single test.
    static inline bool rewarded = true;
    static inline std::vector<AdvertisePlacement> placements;
};

// Type 0 is a ColorShirtCard and 1 a ColorBackField. ReceiveType 0 sells for Value coins, 1 is
// unlocked by an advertisement and 2 is a level gift. The default list also names an element that
// does not exist, which must be passed over.
constexpr const char* Catalogue = R"({
    "defaultElements": ["back_plain", "table_green", "no_such_element"],
    "elements": [
        { "Name": "back_plain", "Type": 0, "ReceiveType": 0, "Value": 0 },
        { "Name": "back_red", "Type": 0, "ReceiveType": 0, "Value": 300 },
        { "Name": "back_free", "Type": 0, "ReceiveType": 0, "Value": 0 },
        { "Name": "back_gift", "Type": 0, "ReceiveType": 2, "Value": 5 },
        { "Name": "table_green", "Type": 1, "ReceiveType": 0, "Value": 0, "LinkElement": "back_plain" },
        { "Name": "table_video", "Type": 1, "ReceiveType": 1, "Value": 1, "LinkElement": "back_red" },
        { "Name": "table_blue", "Type": 1, "ReceiveType": 0, "Value": 250, "LinkElement": "back_gift" }
    ]
})";

struct CustomizationModel : ::testing::Test, TestHelpers::EconomyHost {
    CustomizationModel()
    {
        // Runs after the EconomyHost constructor has installed the models and before Start creates
        // them, so the fake is the one that gets created.
        Game::Install<IAdvertise, FakeAdvertise>(GameModel::Advertise);
        FakeAdvertise::rewarded = true;
        FakeAdvertise::placements.clear();
        settings.Write("PlayerSettings", R"({"startCoins": 0})");
        settings.Write("CustomizationSettings", Catalogue);
        settings.Write(
            "CustomizationGraphicSettings", R"({"elements": [{"Name": "back_red", "Resource": "backs/back_02"}]})");
    }
    ICustomization& Shop() { return *Game::Customization(); }
    IPlayer& Player() { return *Game::Player(); }
    // The player takes only differences, so going from 299 to 300 adds 1. A failed ASSERT here
    // leaves this helper, not the calling test.
    void SetCoins(int coins) { ASSERT_TRUE(Player().ChangeCountCoins(coins - Player().Coins())); }
    // Looks for an item entry, not at its count: an entry with count 0 would also pass as owned.
    bool Owns(const char* name) { return Game::Items()->GetItem(name) != nullptr; }
    std::string Current(CustomizationType type)
    {
        auto element = Shop().GetCurrentElement(type);
        return element ? element->Name : "(none)";
    }
    std::vector<std::string> ForBuy()
    {
        std::vector<std::string> names;
        for (const auto& element : Shop().GetElementForBuy())
            names.push_back(element.Name);
        return names;
    }
};

TEST_F(CustomizationModel, AFirstStartOwnsAndUsesTheDefaults)
{
    Start();
    EXPECT_EQ(Current(ColorShirtCard), "back_plain");
    EXPECT_EQ(Current(ColorBackField), "table_green");
    EXPECT_EQ(Game::Items()->GetItem("back_plain")->Count, 1);
    EXPECT_EQ(Game::Items()->GetItem("table_green")->Count, 1);
    EXPECT_FALSE(Owns("no_such_element"));
    // The element joins two settings by name: its type and price come from the catalogue, its
    // resource from the graphic settings.
    auto red = Shop().GetElement(ColorShirtCard, "back_red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->Resource, "backs/back_02");
    EXPECT_FALSE(red->IsBought);
    EXPECT_FALSE(red->IsCurrent);
}

TEST_F(CustomizationModel, ADefaultListNamingNoElementOfATypeGrantsNothing)
{
    // The 15 characters are the quoted name, the comma and the space. find stops at the first
    // match, which is in the default list, so the element's own entry stays in the catalogue.
    settings.Write("CustomizationSettings",
        std::string(Catalogue).replace(std::string(Catalogue).find("\"table_green\", "), 15, ""));
    Start();
    EXPECT_EQ(Current(ColorShirtCard), "back_plain");
    EXPECT_EQ(Current(ColorBackField), "(none)");
    // Coins hold an entry even with a balance of 0, hence two items and not one.
    EXPECT_EQ(Game::Items()->GetAllItems().size(), 2u) << "the coins and the card back";
}

TEST_F(CustomizationModel, PurchasesWithEnoughAndTooFewCoins)
{
    struct Case {
        const char* name;
        CustomizationType type;
        const char* element;
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The rows run in order on one started shop: "already owned" relies on back_red being bought
    // in the row before. Coins are set anew for each row, so no row depends on the balance another
    // left.
    const Case cases[] = {
        { "too few", ColorShirtCard, "back_red", 299, false, 299 },
        { "exactly enough", ColorShirtCard, "back_red", 300, true, 0 },
        { "already owned costs nothing", ColorShirtCard, "back_red", 500, true, 500 },
        { "an advertisement element is not charged", ColorBackField, "table_video", 40, true, 40 },
        { "a level gift is never sold", ColorShirtCard, "back_gift", 900, false, 900 },
        { "an unknown name", ColorShirtCard, "back_gold", 900, false, 900 },
        { "a name of the other type", ColorBackField, "back_free", 900, false, 900 },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(c.coins);
        const std::string shirtBefore = Current(ColorShirtCard);
        const std::string fieldBefore = Current(ColorBackField);
        const std::size_t itemsBefore = Game::Items()->GetAllItems().size();
        // The advertisement row shows that BuyElement grants such an element without charging: the
        // 40 coins stay, although its Value is 1.
        EXPECT_EQ(Shop().BuyElement(c.type, c.element), c.bought);
        EXPECT_EQ(Player().Coins(), c.coinsAfter);
        if (c.bought) {
            EXPECT_EQ(Current(c.type), c.element);
            EXPECT_TRUE(Owns(c.element));
            // What was not flushed is thrown away first, so the name is found only if it reached
            // the store with a flush.
            store.DropUnflushed();
            EXPECT_NE(store.Get("shop_customization")->find(c.element), std::string::npos) << "saved at once";
        } else {
            // Both types are compared, since a refused purchase must not disturb the choice of the
            // other type either.
            EXPECT_EQ(Current(ColorShirtCard), shirtBefore);
            EXPECT_EQ(Current(ColorBackField), fieldBefore);
            EXPECT_EQ(Game::Items()->GetAllItems().size(), itemsBefore);
        }
    }
}

TEST_F(CustomizationModel, ElementsForBuyArePricedUnownedAndAffordable)
{
    Start();
    // 299 is one coin short of back_red at 300 but covers table_blue at 250, so one coin more
    // brings the second name in.
    SetCoins(299);
    EXPECT_EQ(ForBuy(), std::vector<std::string> { "table_blue" }) << "not a free, gift or video element";
    SetCoins(300);
    EXPECT_EQ(ForBuy(), (std::vector<std::string> { "back_red", "table_blue" })) << "card backs first";
    ASSERT_TRUE(Shop().BuyElement(ColorShirtCard, "back_red"));
    // The purchase used up the 300 coins. With 1000 again back_red is affordable, so only
    // ownership can keep it off the list.
    SetCoins(1000);
    EXPECT_EQ(ForBuy(), std::vector<std::string> { "table_blue" });
}

TEST_F(CustomizationModel, AdvertisementUnlocks)
{
    struct Case {
        const char* name;
        const char* element;
        bool rewarded;
        bool obtained;
        bool played;
    };
    // Order matters: the skipped video must leave the element unowned for the second row, and the
    // third needs it owned. There the answer is true with no video played, although the fake would
    // answer false.
    const Case cases[] = {
        { "video skipped", "table_video", false, false, true },
        { "video watched", "table_video", true, true, true },
        { "owned already", "table_video", false, true, false },
        { "not an advertisement element", "table_blue", true, false, false },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAdvertise::rewarded = c.rewarded;
        FakeAdvertise::placements.clear();
        // Empty until the callback runs, so a missing answer differs from an answer of false and
        // fails the comparison.
        std::optional<bool> answer;
        Shop().UnlockByAdvertise(ColorBackField, c.element, [&](bool obtained) { answer = obtained; });
        EXPECT_EQ(answer, c.obtained);
        EXPECT_EQ(Owns(c.element), c.obtained);
        EXPECT_EQ(FakeAdvertise::placements.size(), c.played ? 1u : 0u);
    }
    // Unlocking by video costs nothing, even though table_video has a Value of 1.
    EXPECT_EQ(Player().Coins(), 0);
}

TEST_F(CustomizationModel, TheChoiceInUseReachesStorageOnlyWithASaveAndStaleNamesFallBack)
{
    Start();
    // Buying also puts the element in use and stores that, so table_video is the choice the first
    // restart returns to.
    ASSERT_TRUE(Shop().BuyElement(ColorBackField, "table_video"));
    Shop().SetCurrentElement(ColorBackField, "table_green");
    Restart();
    EXPECT_EQ(Current(ColorBackField), "table_video") << "no save since the choice";
    Shop().SetCurrentElement(ColorBackField, "table_green");
    MyGame::Core::GameCore::Instance()->Save(true);
    Restart();
    EXPECT_EQ(Current(ColorBackField), "table_green");

    struct Case {
        const char* name;
        const char* record;
        const char* shirt;
        const char* field;
    };
    // back_retired is in no catalogue, and back_red exists but is a card back, so it is as stale
    // for the field as an unknown name. Both fall back to the default of their type. A null
    // affects its own field only: table_video beside it is still honoured.
    const Case cases[] = {
        { "stale names", R"({"CurrentShirtCard":"back_retired","CurrentBackField":"back_red"})", "back_plain",
            "table_green" },
        { "nulls", R"({"CurrentShirtCard":null,"CurrentBackField":"table_video"})", "back_plain", "table_video" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tearing down does not save the choice in use, as the first restart above shows, so this
        // record is what the new model loads.
        store.Set("shop_customization", c.record);
        Engine::LogCapture log;
        Restart();
        EXPECT_EQ(Current(ColorShirtCard), c.shirt);
        EXPECT_EQ(Current(ColorBackField), c.field);
        EXPECT_GE(log.Count(Engine::LogLevel::Warning, "shop_customization"), 1);
    }
}

}
