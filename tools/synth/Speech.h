#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "tools/synth/Recipe.h"

namespace crumble::synth {

// Spoken words from espeak-ng, brought to the synthesiser's rate.
class Speech {
public:
    // Runs `program` to write the words to `scratch` (removed afterwards) and
    // returns them at 44.1 kHz mono, not yet normalised.
    static Result<std::vector<double>> Speak(const Recipe::Speech& speech,
                                             const std::string& program,
                                             const std::filesystem::path& scratch);
    // Cubic interpolation; good for the 2:1 step from espeak-ng's 22.05 kHz.
    static std::vector<double> Resample(std::span<const double> in, int fromRate, int toRate);
    // A 16-bit PCM WAV file's samples, channels mixed down, in -1 .. 1.
    static Result<std::vector<double>> ReadPcm16(const std::filesystem::path& file, int& rate);
};

}  // namespace crumble::synth
