#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace crumble::synth {
namespace {
constexpr double kShortest = 0.002;
}

Envelope::Envelope(double attack, double decay, double sustain, double release, double held)
    : attack_(std::max(attack, kShortest)),
      decay_(decay),
      sustain_(sustain),
      release_(std::max(release, kShortest)),
      held_(held) {}

double Envelope::Held(double t) const {
    if (t < attack_) return t / attack_;
    if (decay_ <= 0) return sustain_;
    // Falls like a plucked string: most of the way to the sustain level within `decay`.
    return sustain_ + (1.0 - sustain_) * std::exp(-5.0 * (t - attack_) / decay_);
}

double Envelope::At(double t) const {
    if (t < 0 || t >= end()) return 0;
    if (t < held_) return Held(t);
    const double left = 1.0 - (t - held_) / release_;
    return Held(held_) * left * left;
}

}  // namespace crumble::synth
