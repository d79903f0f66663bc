#pragma once

#include <cmath>
#include <cstdint>

namespace crumble {

// Game time is counted in integer ticks, 60,000 a second: a 60 Hz frame is
// exactly 1,000 ticks and any duration written in hundredths of a second is exact.
using Ticks = std::int64_t;

constexpr Ticks kTicksPerSecond = 60000;
constexpr Ticks kTicksPerFrame = kTicksPerSecond / 60;

constexpr double TicksToSeconds(Ticks t) {
    return static_cast<double>(t) / kTicksPerSecond;
}

// Rounds to the nearest tick, so 0.02 s is 1,200 ticks and not 1,199.
inline Ticks SecondsToTicks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

}  // namespace crumble
