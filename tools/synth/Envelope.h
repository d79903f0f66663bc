#pragma once

namespace crumble::synth {

// Attack, decay, sustain, release: the loudness of one note over its life.
// The attack and release never go below a couple of milliseconds, so no note
// starts or stops with a click.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release, double held);

    double At(double t) const;  // seconds since the note began
    double end() const { return held_ + release_; }

private:
    double Held(double t) const;  // the level while the note is held

    double attack_, decay_, sustain_, release_;
    double held_;  // seconds before the release begins
};

}  // namespace crumble::synth
