#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ticks.h"

namespace crumble {

// One animation set or queued on a track of a skeleton (AnimationState.h).
class TrackEntry {
public:
    int trackIndex() const { return track_; }
    const std::string& animationName() const { return name_; }
    bool loop() const { return loop_; }
    // Seconds into the entry (below 0 while a first entry waits for its delay).
    double trackTime() const { return TicksToSeconds(time_); }
    Ticks trackTicks() const { return time_; }
    // The animation's length in seconds.
    double animationEnd() const { return TicksToSeconds(clip_->length()); }
    // For a queued entry: seconds after the start of the one before it at which it begins.
    double delay() const { return TicksToSeconds(delay_); }

    // Runs each time the animation completes: at its end, or at the end of every
    // pass when it loops; before the skeleton's own Complete listeners. It must
    // not outlive what it captures: it runs as long as the entry is playing.
    std::function<void(TrackEntry&)> Complete;

private:
    friend class AnimationState;

    int track_ = 0;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    bool loop_ = false;
    Ticks time_ = 0;
    Ticks delay_ = 0;
};

}  // namespace crumble
