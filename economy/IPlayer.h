#pragma once
#include "engine/Event.h"
#include "levels/ILevelProgress.h"

#include <functional>

namespace MyGame::Economy {

// The player's progress through the levels (Level and LevelDB, from ILevelProgress) and the
// front of the coin balance, which is the items model's "coins" item.
class IPlayer : public Level::ILevelProgress {
public:
    // The count of the item "coins"; 0 without one.
    virtual int Coins() const = 0;
    // Whether the rate-us prompt is due now.
    virtual bool IsShowRateUs() const = 0;

    // Adds `countCoins` (negative to spend). False, with nothing changed or raised, when the
    // balance would fall below 0 or rise past the largest 32-bit count.
    [[nodiscard]] virtual bool ChangeCountCoins(int countCoins) = 0;
    // Hands the request to the rate-us prompt, which calls `onComplete` when it is done or
    // was not shown.
    virtual void ShowRateUsWindow(std::function<void(bool)> onComplete) = 0;

    // After every successful change of the balance: (new balance, applied delta).
    Engine::Event<int, int> OnChangeCountCoins;
};

}
