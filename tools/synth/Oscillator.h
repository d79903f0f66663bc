#pragma once

#include <cstdint>

#include "tools/synth/Recipe.h"

namespace crumble::synth {

// One running waveform. Square and saw are band-limited (their steps are
// smoothed), so high notes do not fold back into harsh tones.
class Oscillator {
public:
    Oscillator(Recipe::Wave wave, std::uint32_t seed);

    // The next sample, -1 .. 1; `step` is the frequency in cycles per sample.
    double Next(double step);

private:
    double Noise();

    Recipe::Wave wave_;
    double phase_ = 0;     // 0 .. 1
    std::uint32_t noise_;  // xorshift state, never 0
};

}  // namespace crumble::synth
