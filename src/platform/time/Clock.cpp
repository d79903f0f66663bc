#include "platform/time/Clock.h"

#include <cmath>

namespace crumble {
namespace {
thread_local Clock* g_current = nullptr;
}

Clock::Clock() : previous_(g_current) {
    g_current = this;
}
Clock::~Clock() {
    g_current = previous_;
}

Clock& Clock::Current() {
    return *g_current;
}

void Clock::BeginFrame(Ticks step) {
    ++frameCount_;
    unscaledDelta_ = step;
    // Scaled time is kept exactly since the scale last changed and rounded
    // once, so a third of a frame a frame adds up to a whole second in 180.
    scaledSinceChange_ += static_cast<long double>(step) * timeScale_;
    const Ticks time = scaledBase_ + static_cast<Ticks>(std::llround(scaledSinceChange_));
    delta_ = time - time_;
    time_ = time;
    realTime_ += unscaledDelta_;
}

void Clock::SetTimeScale(double scale) {
    timeScale_ = scale < 0 ? 0 : scale;
    scaledBase_ = time_;
    scaledSinceChange_ = 0;
}

}  // namespace crumble
