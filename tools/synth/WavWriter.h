#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/core/Result.h"

namespace crumble::synth {

// 16-bit PCM mono WAV files.
class WavWriter {
public:
    // Samples in -1 .. 1; anything outside is held at full scale.
    static std::vector<std::uint8_t> Encode(std::span<const float> samples, int sampleRate);
    // Written beside the target and renamed over it, so a failed run leaves no half file.
    static Status Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
};

}  // namespace crumble::synth
