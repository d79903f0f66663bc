#pragma once

#include <cstdint>

namespace crumble {

// The shape of a clip's samples, as its file declares it.
struct ClipFormat {
    int frequency = 0;  // sample frames per second
    int channels = 0;
    std::int64_t frames = 0;  // sample frames per channel: the clip's exact length
};

}  // namespace crumble
