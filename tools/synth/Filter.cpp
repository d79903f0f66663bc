/*
 * Filters one stream of samples. Two state values carry over between calls, so each stream needs
 * its own Filter, fed in order.
 */
#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crumble::synth {

Filter::Filter(Kind kind, double resonance, double sampleRate)
    : kind_(kind), damping_(1.0 / resonance), sampleRate_(sampleRate) {}

double Filter::Next(double in, double cutoff) {
    // Staying below half the sample rate keeps the tangent finite and positive.
    const double hz = std::clamp(cutoff, 10.0, 0.45 * sampleRate_);
    const double g = std::tan(std::numbers::pi * hz / sampleRate_);
    const double a1 = 1.0 / (1.0 + g * (g + damping_));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - s2_;
    const double band = a1 * s1_ + a2 * v3;
    const double low = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2.0 * band - s1_;
    s2_ = 2.0 * low - s2_;
    // The high-pass is what remains of the input.
    return kind_ == Kind::LowPass ? low : in - damping_ * band - low;
}

}  // namespace crumble::synth
