#pragma once
#include <cstdint>
#include <random>

namespace MyGame::Core {

// The game's one uniform integer generator. Seeded from the system unless a test or
// tool seeds it, so that an attempt can be replayed exactly.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    void SeedFromSystem();

    // [0, right); an empty range yields 0.
    int GetRandomValue(int right) { return GetRandomValue(0, right); }
    // [left, right); an empty range yields left.
    int GetRandomValue(int left, int right);
    // [left, right], both ends included; an empty range yields left.
    int GetRandomValueInRange(int left, int right);

private:
    std::mt19937_64 _engine;
};

}
