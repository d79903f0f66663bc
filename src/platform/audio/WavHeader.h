#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/ClipFormat.h"
#include "platform/core/Result.h"

namespace crumble {

// What a RIFF/WAVE file holds, read from its chunk headers without decoding.
struct WavHeader {
    enum class Encoding { Pcm, Float };

    ClipFormat format;
    Encoding encoding = Encoding::Pcm;
    int bitsPerSample = 0;
    std::size_t dataOffset = 0;  // first byte of the samples
    std::size_t dataBytes = 0;

    // `where` names the file in every error.
    static Result<WavHeader> Parse(std::span<const std::uint8_t> bytes, const std::string& where);
};

}  // namespace crumble
