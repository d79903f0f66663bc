#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"

namespace crumble::synth {

// Turns a recipe into the finished samples: spoken when it asks for words and
// espeak-ng is given, else played from its notes; normalised to its peak.
class Synthesiser {
public:
    // `espeak` is the program to speak with, empty when there is none.
    Synthesiser(std::string espeak, std::filesystem::path scratch)
        : espeak_(std::move(espeak)), scratch_(std::move(scratch)) {}

    std::vector<float> Make(const Recipe& recipe) const;

private:
    std::string espeak_;
    std::filesystem::path scratch_;  // a file for espeak-ng's output
};

}  // namespace crumble::synth
