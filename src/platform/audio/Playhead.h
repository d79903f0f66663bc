#pragma once

#include "platform/core/Ticks.h"

namespace crumble {

// How far a voice has played, in ticks of the clock's real time, which the
// game's time scale does not touch. Pausing freezes it.
class Playhead {
public:
    void Start(Ticks now) {
        start_ = now;
        frozen_ = 0;
        paused_ = false;
    }
    void Pause(Ticks now) {
        if (paused_) return;
        frozen_ = now - start_;
        paused_ = true;
    }
    void Resume(Ticks now) {
        if (!paused_) return;
        start_ = now - frozen_;
        paused_ = false;
    }
    Ticks Elapsed(Ticks now) const { return paused_ ? frozen_ : now - start_; }
    bool paused() const { return paused_; }

private:
    Ticks start_ = 0;
    Ticks frozen_ = 0;  // elapsed when paused
    bool paused_ = false;
};

}  // namespace crumble
