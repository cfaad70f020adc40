#pragma once
#include "Simulation.h"

#include <cstdint>

namespace LevelSimulator {

// How the bot player of the economy report spends.
struct EconomyPolicy {
    // Takes the double reward on every won level and an advertisement unlock at most once
    // every `advertisementEvery` levels; without it, never watches an advertisement.
    bool advertisements = true;
    int advertisementEvery = 5;
    // Generated levels to win after the catalogue.
    int generatedLevels = 100;
    // The dry stretch is measured through this level (or until everything is owned).
    int stretchThrough = 50;
};

// Plays the game's own level, player, items and customization models with a bot through
// the catalogue and the generated levels. After each won level it takes the coins (twice
// with the double reward), accepts every gift due, buys the cheapest affordable priced
// element as long as it can, and takes an advertisement unlock when the policy allows.
// Prints the balance after each level, the level at which each element was bought,
// unlocked or given, and the longest stretch of levels with none of the three. Returns
// that stretch.
int RunEconomyReport(BotKind bot, std::uint64_t seed, const EconomyPolicy& policy);

// Plays `levels` generated attempts through the level model after the catalogue and
// prints the outcome class of each attempt and what followed it.
void RunCycleReport(BotKind bot, std::uint64_t seed, int levels);

}
