/*
 * Pins down Random: the exact numbers it gives for a seed, the bounds of its integer and float
 * draws, and the replay after reseeding. Each generator starts from a fixed seed, so even the
 * tests that count values or look for extremes give the same result on every run.
 */
#include <gtest/gtest.h>

#include "platform/sys/Random.h"

namespace crumble {
namespace {

// These numbers are the engine's contract: a recorded game replays from its
// seed only while they stay the same, on every compiler.
TEST(RandomTest, GoldenValuesForASeed) {
    Random raw(42);
    const std::uint32_t expectedRaw[] = {1776835114u, 4165204688u, 17111135u, 2317295270u};
    for (const std::uint32_t v : expectedRaw) EXPECT_EQ(raw.NextU32(), v);

    // A fresh generator for each kind of draw, so the expected numbers start at the first draw
    // after seeding.
    Random ints(7);
    const int expectedInts[] = {2, 2, 4, 5, 2, 1, 4, 0};
    for (const int v : expectedInts) EXPECT_EQ(ints.Range(0, 6), v);

    Random floats(7);
    const float expectedFloats[] = {-0.161298931f, -0.276210606f, 0.393631577f, 0.67124939f};
    for (const float v : expectedFloats) EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), v);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random random(3);
    int seen[6] = {};
    for (int i = 0; i < 6000; ++i) {
        const int v = random.Range(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 7);
        ++seen[v - 1];
    }
    for (const int count : seen) EXPECT_GT(count, 800);  // about 1,000 each
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(RandomTest, FloatRangeIsClosed) {
    Random random(11);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, ReseedingReplaysTheSameSequence) {
    Random a(99), b(1);
    // b began with another seed, so it matches a only if Seed replaces the old state completely.
    b.Seed(99);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace crumble
