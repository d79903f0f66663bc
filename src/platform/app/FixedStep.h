#pragma once

#include "platform/core/Ticks.h"

namespace crumble {

// The window's fixed step: real time goes into an accumulator and comes out
// as whole 60 Hz frames, so a windowed game plays exactly as a headless one.
// After a long stall (a dragged window, a breakpoint) at most kMaxSteps
// frames run at once and the rest of the backlog is dropped.
class FixedStep {
public:
    static constexpr int kMaxSteps = 5;

    // Frames to run for this much real time.
    int Advance(Ticks elapsed) {
        accumulated_ += elapsed > 0 ? elapsed : 0;
        int steps = static_cast<int>(accumulated_ / kTicksPerFrame);
        if (steps > kMaxSteps) {
            steps = kMaxSteps;
            accumulated_ = 0;
        } else {
            accumulated_ -= static_cast<Ticks>(steps) * kTicksPerFrame;
        }
        return steps;
    }

private:
    Ticks accumulated_ = 0;
};

}  // namespace crumble
