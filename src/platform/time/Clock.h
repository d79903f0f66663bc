#pragma once

#include <cstdint>

#include "platform/core/Ticks.h"

namespace crumble {

// The frame clock. Every frame advances it by one fixed step; game time is the
// step times the time scale, real time the unscaled step. Headless runs and the
// window step alike, so both play the same.
class Clock {
public:
    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The clock of the app running on this thread.
    static Clock& Current();

    void BeginFrame(Ticks step = kTicksPerFrame);

    Ticks time() const { return time_; }
    Ticks realTime() const { return realTime_; }
    Ticks delta() const { return delta_; }
    Ticks unscaledDelta() const { return unscaledDelta_; }
    std::int64_t frameCount() const { return frameCount_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale);

private:
    Ticks time_ = 0;
    Ticks realTime_ = 0;
    Ticks delta_ = 0;
    Ticks unscaledDelta_ = 0;
    std::int64_t frameCount_ = 0;
    double timeScale_ = 1.0;
    Ticks scaledBase_ = 0;               // game time when the scale last changed
    long double scaledSinceChange_ = 0;  // exact scaled ticks since then
    Clock* previous_ = nullptr;
};

// The current clock in seconds, as game code reads it.
struct Time {
    static double time() { return TicksToSeconds(Clock::Current().time()); }
    static double deltaTime() { return TicksToSeconds(Clock::Current().delta()); }
    static double realtimeSinceStartup() { return TicksToSeconds(Clock::Current().realTime()); }
    static double unscaledDeltaTime() { return TicksToSeconds(Clock::Current().unscaledDelta()); }
    static std::int64_t frameCount() { return Clock::Current().frameCount(); }
    static Ticks ticks() { return Clock::Current().time(); }
};

}  // namespace crumble
