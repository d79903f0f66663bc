#pragma once

#include <cstdint>

namespace crumble {

// The game's one random engine. The algorithm (xoshiro128**, seeded through
// splitmix64) and the mappings to ranges are our own, so a seed gives the same
// numbers with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    // The engine of the running game; tests and bots seed it from the command line.
    static Random& Global();
    static void SetGlobal(Random* engine);

    void Seed(std::uint64_t seed);

    // The next raw 32 bits.
    std::uint32_t NextU32();
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float value();

private:
    std::uint32_t s_[4];
};

}  // namespace crumble
