#pragma once

#include <any>
#include <cstddef>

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
    // A duration of no known type: never implemented, so it throws
    // std::logic_error. Numbers choose the overload above.
    static const WaitForSeconds& GetWaitForSeconds(const std::any& seconds);

    // Until the end of this frame, after its tweens.
    static const WaitEndOfFrame& EndOfFrame();
    // Until the next fixed-rate step. Every frame is one step of 1/60 s of the
    // fixed clock, so this resumes in the next frame's routine phase.
    static const WaitNextFrame& FixedUpdate();

    // How many distinct durations have been asked for.
    static std::size_t CachedCount();
};

}  // namespace crumble
