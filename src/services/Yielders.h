#pragma once

#include "platform/time/Routine.h"

namespace crumble {

// Shared timed waits, one per distinct number of seconds, so routines that
// pause for the same time again and again reuse one wait:
//
//   co_await Yielders::Get(0.02f);
//
// Durations are told apart exactly as 32-bit floats (0 and -0 are one).
class Yielders {
public:
    // The returned wait lives for the whole run.
    static const WaitForSeconds& GetWaitForSeconds(float seconds);
    static const WaitForSeconds& Get(float seconds) { return GetWaitForSeconds(seconds); }

    // How many distinct durations have been asked for.
    static std::size_t CachedCount();
};

}  // namespace crumble
