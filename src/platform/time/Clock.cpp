#include "platform/time/Clock.h"

#include <cmath>

namespace crumble {
namespace {
Clock* g_current = nullptr;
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
    delta_ = timeScale_ == 1.0
                 ? step
                 : static_cast<Ticks>(std::llround(static_cast<double>(step) * timeScale_));
    time_ += delta_;
    realTime_ += unscaledDelta_;
}

}  // namespace crumble
