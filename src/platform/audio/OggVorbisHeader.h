#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/ClipFormat.h"
#include "platform/core/Result.h"

namespace crumble {

// The format and exact length of an Ogg Vorbis stream, read from its first
// and last pages (the last page's granule position is the sample count), so a
// headless run knows how long a clip plays without decoding it.
struct OggVorbisHeader {
    ClipFormat format;

    // `where` names the file in every error.
    static Result<OggVorbisHeader> Parse(std::span<const std::uint8_t> bytes,
                                         const std::string& where);
};

}  // namespace crumble
