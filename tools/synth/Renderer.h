#pragma once

#include <vector>

#include "tools/synth/Recipe.h"

namespace crumble::synth {

// Plays a recipe's notes into samples at 44.1 kHz, mono.
class Renderer {
public:
    static constexpr int kSampleRate = 44100;

    explicit Renderer(const Recipe& recipe) : recipe_(recipe) {}

    // The sound before normalising: notes, then the echo, then the loop fold
    // (a loop's tails are added to its start, so it repeats without a seam)
    // or the cut to length.
    std::vector<double> Render() const;

private:
    void RenderNote(std::size_t index, std::vector<double>& out) const;
    double NoteEnd(const Recipe::Note& note) const;  // seconds, release included
    std::size_t EchoTail() const;                    // samples the echo rings on for
    void ApplyEcho(std::vector<double>& samples) const;

    const Recipe& recipe_;
};

// Scales to the recipe's peak and rounds to the float samples a WAV is written from.
std::vector<float> Normalise(const std::vector<double>& samples, double peak);
// Cuts the quiet ends off and fades the new edges in and out over a few milliseconds.
void TrimSilence(std::vector<double>& samples);

}  // namespace crumble::synth
