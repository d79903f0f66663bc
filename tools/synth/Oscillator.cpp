/*
 * Produces a waveform one sample at a time from a phase that advances by step and wraps at 1;
 * noise comes from its own generator instead.
 */
#include "tools/synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace crumble::synth {
namespace {

// The correction that rounds off a step at phase 0 over one sample on each side.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Xorshift would stay at zero forever, so a zero seed is replaced.
Oscillator::Oscillator(Recipe::Wave wave, std::uint32_t seed)
    : wave_(wave), noise_(seed == 0 ? 0x9E3779B9u : seed) {}

double Oscillator::Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<double>(noise_) / 2147483648.0 - 1.0;
}

double Oscillator::Next(double step) {
    double out = 0;
    switch (wave_) {
        case Recipe::Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Recipe::Wave::Triangle:
            out = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
            break;
        case Recipe::Wave::Saw:
            out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, step);
            break;
        case Recipe::Wave::Square: {
            // Reaches 0 at phase 0.5, where the square falls, hence the subtracted correction.
            const double half = std::fmod(phase_ + 0.5, 1.0);
            out = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, step) - PolyBlep(half, step);
            break;
        }
        case Recipe::Wave::Noise:
            return Noise();
    }
    phase_ += step;
    // Wraps correctly even for a step above 1.
    phase_ -= std::floor(phase_);
    return out;
}

}  // namespace crumble::synth
