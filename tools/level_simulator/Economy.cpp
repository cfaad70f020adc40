/*
 * Plays the game's level, player, item and shop models without a screen and prints how the economy
 * or the level generator behaves. RunningModels brings the models up and down around each report,
 * with a windows manager and an advertise model that answer at once, so gifts and unlocks can
 * finish inside the call that starts them. Both reports loop in the same order: fetch a level, let
 * the simulation play it, save it, then report the win or loss. The economy report also spends
 * coins after each win and measures the longest stretch without anything new.
 */
#include "Economy.h"

#include "core/random/GameRandom.h"
#include "core/registry/Game.h"
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "core/windows/IWindowsManager.h"
#include "economy/EconomyModels.h"
#include "economy/IAdvertise.h"
#include "economy/ICustomization.h"
#include "economy/IItems.h"
#include "economy/IPlayer.h"
#include "economy/IPlayerDebug.h"
#include "economy/Reward.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "levels/ILevel.h"
#include "levels/LevelModels.h"
#include "levels/LevelSettings.h"
#include "levels/LevelsDB.h"
#include "levels/MLevel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LevelSimulator {

namespace {

using MyGame::Core::GameModel;
using namespace MyGame::Economy;
using MyGame::Level::LevelResultType;

// The player accepts every gift at once.
class AcceptingWindows final : public Zembra::Main::Windows::IWindowsManager {
public:
    bool HasActiveWindows() const override { return false; }
    std::string NameShowedWindow() const override { return {}; }
    // Runs both callbacks before returning, submit ahead of closed, so the caller sees the window
    // accepted and gone within one call. Nothing stays open, which is why HasActiveWindows can
    // answer false.
    bool ShowWindow(const std::string&, Zembra::Main::Windows::Options options, float, bool) override
    {
        if (options.ExecuteOnSubmitActionWindow)
            options.ExecuteOnSubmitActionWindow();
        if (options.ExecuteOnClosedWindow)
            options.ExecuteOnClosedWindow();
        return true;
    }
};

// Every advertisement the bot asks for runs to its reward.
class WatchedAdvertise final : public IAdvertise {
public:
    void Init() { }
    void PrepareClear() { }
    void Clear() { }
    bool IsAvailable(AdvertisePlacement) override { return true; }
    void Play(AdvertisePlacement, std::function<void(bool)> onComplete) override { onComplete(true); }
    void Skip(const Reward&) override { }
};

// The game's models on the null backend with an in-memory store, started as the loader
// starts them.
class RunningModels final {
public:
    explicit RunningModels(std::uint64_t seed)
    {
        // The store and the seed are set before the models are created, so creation and start-up
        // already use the empty store and the seeded generator.
        MyGame::Core::SaveDB::SetStore(std::make_unique<Engine::MemoryStore>());
        MyGame::Core::GameRandom().Seed(seed);
        Zembra::Main::Windows::IWindowsManager::SetInstance(&_windows);
        MyGame::Level::InstallModels();
        InstallModels();
        MyGame::Core::Game::Install<IAdvertise, WatchedAdvertise>(GameModel::Advertise);
        MyGame::Core::Game::Create();
        MyGame::Core::Game::Init();
        MyGame::Core::Game::Start();
    }
    ~RunningModels()
    {
        MyGame::Core::Game::PrepareClear();
        MyGame::Core::Game::Clear();
        // _windows dies with this object, so the global pointer is cleared here, but only after
        // the models have been shut down.
        Zembra::Main::Windows::IWindowsManager::SetInstance(nullptr);
    }

private:
    // The order matters: _core is made inside the world of _host, and all three members exist
    // before the constructor's body installs the models.
    Engine::Headless _host;
    MyGame::Core::GameCore& _core = _host.world.CreateObject("[MainCore]").AddComponent<MyGame::Core::GameCore>();
    AcceptingWindows _windows;
};

// How an element came to the player and after which won level; level 0 marks what was there before
// the first attempt.
struct Received {
    std::string how;
    int level = 0;
};

}

// Returns the longest run of levels without a purchase, unlock or gift. A level not won in 50
// attempts ends the play early, yet the closing table and the result are still produced.
int RunEconomyReport(BotKind bot, std::uint64_t seed, const EconomyPolicy& policy)
{
    RunningModels game(seed);
    MyGame::Level::ILevel& levels = *MyGame::Core::Game::Level();
    IPlayer& player = *MyGame::Core::Game::Player();
    IItems& items = *MyGame::Core::Game::Items();
    ICustomization& shop = *MyGame::Core::Game::Customization();
    const auto& settings = MyGame::Level::LevelSettings::Instance();
    // The bot draws from its own generator, seeded one higher, so its draws don't advance the
    // game's.
    MyGame::Core::RandomSource random(seed + 1);
    Simulation simulation(settings, bot, random, settings.GetCountAttepmts());
    const int catalogue = dynamic_cast<MyGame::Level::MLevel&>(levels).Catalogue().GetLevelsCount();
    const int lastLevel = catalogue + policy.generatedLevels;

    std::printf("Economy: %s, bot %s, seed %llu, start coins %d\n",
        policy.advertisements ? "double reward on every win, an advertisement unlock at most every 5 levels"
                              : "no advertisements",
        bot == BotKind::Random ? "random" : "best", static_cast<unsigned long long>(seed), player.Coins());
    std::printf("%5s %-18s %8s %6s %7s  %s\n", "level", "class", "attempts", "coins", "balance", "received");

    std::map<std::string, Received> received;
    for (const std::string& name : items.GetUnlockRewardItems(UnlockedNames::Keep))
        received[name] = { "given", 0 };
    for (const auto& element : shop.GetElements())
        if (element.IsBought)
            received[element.Name] = { "start", 0 };
    const int elementCount = static_cast<int>(shop.GetElements().size());
    // Lets the first win qualify already: with an interval of 5 this is -5, and 1 - (-5) = 6
    // passes the test.
    int lastAdvertisement = -policy.advertisementEvery;
    int allOwnedAt = 0;
    std::vector<bool> eventful(static_cast<std::size_t>(lastLevel) + 2, false);

    while (player.Level() < lastLevel) {
        int attempts = 0;
        AttemptResult result;
        LevelResultType type = LevelResultType::Random;
        do {
            auto& level = levels.GetGameLevel();
            type = level.ResultType;
            result = simulation.PlayAttempt(level, levels.CountLoseLevel());
            levels.SaveLevelData(level);
            ++attempts;
            if (result.won)
                levels.WinLevel();
            else
                levels.LoseLevel();
        } while (!result.won && attempts < 50);
        if (!result.won) {
            std::printf("level %d was not won in 50 attempts; the report stops\n", player.Level() + 1);
            break;
        }
        // Read after WinLevel, so it is the number of the level just won, and the events below are
        // filed under it.
        const int won = player.Level();
        const int coins = result.coins * (policy.advertisements ? 2 : 1);
        (void)player.ChangeCountCoins(coins);

        std::vector<std::string> now;
        auto note = [&](const std::string& name, const char* how) {
            received[name] = { how, won };
            now.push_back(std::string(how) + " " + name);
            eventful[static_cast<std::size_t>(won)] = true;
        };
        // The gifts due, one at a time, as the level flow shows them.
        for (auto gifts = items.GetAvailableRewardItems(); !gifts.empty(); gifts = items.GetAvailableRewardItems()) {
            // The callback has to fire before ShowReward returns, since granted is read right
            // after. Leaving on a refusal matters, as the same gift could otherwise head the list
            // again and keep the loop running.
            bool granted = false;
            items.ShowReward(
                gifts.front(), [&](RewardOutcome outcome) { granted = outcome == RewardOutcome::Granted; });
            if (!granted)
                break;
            note(gifts.front().Name, "given");
        }
        // The cheapest affordable priced element, as long as there is one.
        for (auto offers = shop.GetElementForBuy(); !offers.empty(); offers = shop.GetElementForBuy()) {
            // The offers are fetched again after each purchase because the balance has dropped.
            // With 120 coins and prices of 50, 60 and 100, the bot buys at 50, then at 60 from the
            // 70 left, and stops with 10.
            auto cheapest = std::min_element(offers.begin(), offers.end(),
                [](const CustomizationElement& a, const CustomizationElement& b) { return a.Value < b.Value; });
            if (!shop.BuyElement(cheapest->Type, cheapest->Name))
                break;
            note(cheapest->Name, "bought");
        }
        if (policy.advertisements && won - lastAdvertisement >= policy.advertisementEvery) {
            for (const auto& element : shop.GetElements()) {
                // Only the first unowned advertisement element is tried per win, obtained or not.
                // A failed try leaves lastAdvertisement alone, so the next win tries again.
                if (element.ReceiveType != ReceiveType::Advertise || element.IsBought)
                    continue;
                bool obtained = false;
                shop.UnlockByAdvertise(element.Type, element.Name, [&](bool ok) { obtained = ok; });
                if (obtained) {
                    note(element.Name, "unlocked");
                    lastAdvertisement = won;
                }
                break;
            }
        }
        // Compares distinct names with the element count, so it relies on names being unique
        // across element types and on each gift being an element too. The first level that fits is
        // kept, with 0 meaning not yet.
        if (!allOwnedAt && static_cast<int>(received.size()) == elementCount)
            allOwnedAt = won;

        std::string line;
        for (const std::string& part : now)
            line += (line.empty() ? "" : ", ") + part;
        std::printf("%5d %-18s %8d %6d %7d  %s\n", won, MyGame::Level::ToString(type).c_str(), attempts, coins,
            player.Coins(), line.c_str());
    }

    std::printf("\n%-14s %-10s %-12s %6s %9s\n", "element", "type", "receive", "value", "received");
    for (const auto& element : shop.GetElements()) {
        auto found = received.find(element.Name);
        std::string when = found == received.end() ? "never"
            : found->second.level == 0             ? found->second.how
                                                   : found->second.how + " at " + std::to_string(found->second.level);
        std::printf("%-14s %-10s %-12s %6d  %s\n", element.Name.c_str(),
            element.Type == CustomizationType::ColorShirtCard ? "card back" : "table", ToString(element.ReceiveType),
            element.Value, when.c_str());
    }

    // Once everything is owned no event can follow, so later levels would only stretch the gap:
    // owned at 40 with a limit of 60 counts through 40.
    const int through = allOwnedAt ? std::min(allOwnedAt, policy.stretchThrough) : policy.stretchThrough;
    int longest = 0;
    int run = 0;
    int runEnd = 0;
    for (int level = 1; level <= through; ++level) {
        // With events at levels 1, 2 and 6 and through at 8, run reaches 3 at level 5, drops to 0
        // at 6 and ends at 2, which gives levels 3 to 5. The strict comparison keeps the earliest
        // of equal stretches.
        run = eventful[static_cast<std::size_t>(level)] ? 0 : run + 1;
        if (run > longest) {
            longest = run;
            runEnd = level;
        }
    }
    // The temporary strings behind these c_str() pointers live until the whole printf call ends,
    // so they must stay inside its arguments.
    std::printf("\nEverything owned: %s. Longest stretch with no purchase, unlock or gift through level %d: %d "
                "level%s%s\n",
        allOwnedAt ? ("at level " + std::to_string(allOwnedAt)).c_str() : "no", through, longest,
        longest == 1 ? "" : "s",
        longest ? (" (levels " + std::to_string(runEnd - longest + 1) + " to " + std::to_string(runEnd) + ")").c_str()
                : "");
    return longest;
}

// Counts attempts rather than levels, so a level number can repeat after a loss, and tallies which
// class follows which outcome.
void RunCycleReport(BotKind bot, std::uint64_t seed, int count)
{
    RunningModels game(seed);
    MyGame::Level::ILevel& levels = *MyGame::Core::Game::Level();
    IPlayer& player = *MyGame::Core::Game::Player();
    const auto& settings = MyGame::Level::LevelSettings::Instance();
    MyGame::Core::RandomSource random(seed + 1);
    Simulation simulation(settings, bot, random, settings.GetCountAttepmts());
    // Used to step the player past the catalogue before the first attempt; the reference cast
    // throws if the player model has no debug interface.
    auto& debug = dynamic_cast<MyGame::Economy::IPlayerDebug&>(player);
    const int catalogue = dynamic_cast<MyGame::Level::MLevel&>(levels).Catalogue().GetLevelsCount();
    (void)debug.StepLevel(catalogue);

    std::printf("Generated levels after the catalogue of %d: the outcome class of each attempt\n", catalogue);
    std::printf("%7s %5s %-18s %5s %-4s  %s\n", "attempt", "level", "class", "cards", "won", "queue after");
    std::map<std::string, int> transitions;
    std::map<std::string, int> outcomes;
    std::string previous;
    for (int attempt = 1; attempt <= count; ++attempt) {
        auto& level = levels.GetGameLevel();
        // Taken before the win or loss is reported, because level is a reference into the model
        // and player.Level() moves on with a win.
        const std::string type = MyGame::Level::ToString(level.ResultType);
        const int number = player.Level() + 1;
        AttemptResult result = simulation.PlayAttempt(level, levels.CountLoseLevel());
        levels.SaveLevelData(level);
        if (result.won)
            levels.WinLevel();
        else
            levels.LoseLevel();
        std::string queue;
        for (const auto& entry : dynamic_cast<MyGame::Level::MLevel&>(levels).RandomGenerateLevels())
            queue += (queue.empty() ? "" : ", ") + MyGame::Level::ToString(entry.ResultType);
        std::printf("%7d %5d %-18s %5d %-4s  [%s]\n", attempt, number, type.c_str(), level.CountCards,
            result.won ? "yes" : "no", queue.c_str());
        ++outcomes[type + (result.won ? " won" : " lost")];
        // The first attempt has nothing before it, so 3 attempts give 3 outcomes but 2
        // transitions.
        if (!previous.empty())
            ++transitions[previous + " -> " + type];
        previous = type + (result.won ? " (won)" : " (lost)");
    }
    std::printf("\n%-24s %6s\n", "class, outcome", "count");
    for (const auto& [name, n] : outcomes)
        std::printf("%-24s %6d\n", name.c_str(), n);
    std::printf("\n%-46s %6s\n", "after (outcome) -> next class", "count");
    for (const auto& [name, n] : transitions)
        std::printf("%-46s %6d\n", name.c_str(), n);
}

}
