/*
 * Turns a 64-bit seed into a repeatable stream of numbers. Seeding fills four 32-bit words of
 * state, NextU32 steps them once per call, and the ranges and floats are built on that step, so
 * the order of draws decides what every later draw returns.
 */
#include "platform/sys/Random.h"

namespace crumble {
namespace {

// Both are per thread: SetGlobal on one thread leaves the others on their own default engine,
// seeded with 1.
thread_local Random g_default(1);
thread_local Random* g_global = &g_default;

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) : s_{} {
    Seed(seed);
}

Random& Random::Global() {
    return *g_global;
}
void Random::SetGlobal(Random* engine) {
    // The engine is only pointed to, so it must outlive its use here; null goes back to the
    // thread's default.
    g_global = engine ? engine : &g_default;
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never moves
}

std::uint32_t Random::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. With a span of 10, raw bits 0x80000000
    // scale to 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift: maps 32 random bits onto the span without division.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

float Random::value() {
    // 24 bits, divided by 2^24 - 1, so both 0 and 1 can come up.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace crumble
