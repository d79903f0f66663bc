#pragma once

#include <string_view>

#include "platform/core/Result.h"

namespace crumble::synth {

// A note name ("A4", "C#5", "Eb3"; A4 is 440 Hz, equal temperament) or a
// frequency in Hz ("523.25") to a frequency.
Result<double> ParsePitch(std::string_view text);

}  // namespace crumble::synth
