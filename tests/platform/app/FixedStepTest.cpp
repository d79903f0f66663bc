#include <gtest/gtest.h>

#include "platform/app/FixedStep.h"

namespace crumble {
namespace {

TEST(FixedStepTest, RealTimeComesOutAsWholeFramesAndTheRestCarriesOver) {
    struct Case {
        Ticks elapsed;
        int steps;
    };
    // A 60 Hz frame is 1,000 ticks; a 144 Hz display hands over about 417 at a time.
    const Case sequence[] = {{417, 0},  {417, 0}, {417, 1}, {999, 1}, {0, 0},
                             {2000, 2}, {-50, 0}, {749, 0}, {1, 1}};
    FixedStep step;
    for (const Case& c : sequence) EXPECT_EQ(step.Advance(c.elapsed), c.steps) << c.elapsed;
}

TEST(FixedStepTest, ALongStallRunsAtMostFiveFramesAndDropsTheBacklog) {
    FixedStep step;
    EXPECT_EQ(step.Advance(60 * kTicksPerFrame + 500), FixedStep::kMaxSteps);
    EXPECT_EQ(step.Advance(999), 0);
    EXPECT_EQ(step.Advance(1), 1);
}

}  // namespace
}  // namespace crumble
