#pragma once
#include "core/saves/SaveComponent.h"
#include "economy/IPlayer.h"
#include "economy/IPlayerDebug.h"

#include <string_view>
#include <tuple>

namespace MyGame::Economy {

// The player's record, stored under "player".
struct PlayerState {
    // Levels won, catalogue and generated alike.
    int Level = 0;
    // Catalogue levels won: the index of the next catalogue level.
    int LevelDB = 0;
    // True: the rate-us prompt is never due. Nothing in the game sets it; a stored true is honoured.
    bool ShowRateUs = false;

    static constexpr bool NullsKeepDefaults = true;
    static PlayerState Default() { return {}; }
    static constexpr auto Fields()
    {
        return std::tuple { Core::Field("Level", &PlayerState::Level), Core::Field("LevelDB", &PlayerState::LevelDB),
            Core::Field("ShowRateUs", &PlayerState::ShowRateUs) };
    }
};

// The player model: the level counters (advanced on the level model's OnLevelCompleted)
// and the front of the coin balance, which lives in the items model as "coins". A new
// player (no stored record) is credited PlayerSettings' start coins; the items model is
// initialized first so it can take them.
class MPlayer final : public Core::SaveComponent<PlayerState>, public IPlayer, public IPlayerDebug {
public:
    static constexpr const char* COINS = "coins";

    std::string_view ComponentName() const override { return "player"; }

    void Init();
    // Follows the level model's OnLevelCompleted.
    void Start();

    int Level() const override { return State().Level; }
    int LevelDB() const override { return State().LevelDB; }
    int Coins() const override;
    bool IsShowRateUs() const override;
    [[nodiscard]] bool ChangeCountCoins(int countCoins) override;
    void ShowRateUsWindow(std::function<void(bool)> onComplete) override;

    bool StepLevel(int delta) override;
    int TakeCoins(int coins) override;

    // A won level: LevelDB too when it was a catalogue level.
    void OnLevelCompleted(bool isGenerateLevel);

protected:
    PlayerState CreateDefaultState() const override { return PlayerState::Default(); }
    void PrepareClearComponent() override { _levelCompleted.Reset(); }

private:
    Engine::Subscription _levelCompleted;
};

}
