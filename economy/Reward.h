#pragma once
#include <string>

namespace MyGame::Economy {

// A named reward with a count: coins, an element, or days of something (the advertising
// model's skip).
struct Reward {
    std::string Name;
    int Count = 0;

    friend bool operator==(const Reward&, const Reward&) = default;
};

}
