#pragma once

namespace crumble::synth {

// A two-pole state-variable filter (the trapezoidal form, stable at any
// cutoff), low- or high-pass, whose cutoff may change every sample.
class Filter {
public:
    enum class Kind { LowPass, HighPass };

    Filter(Kind kind, double resonance, double sampleRate);

    double Next(double in, double cutoff);

private:
    Kind kind_;
    double damping_;  // 1 / Q
    double sampleRate_;
    double s1_ = 0, s2_ = 0;
};

}  // namespace crumble::synth
