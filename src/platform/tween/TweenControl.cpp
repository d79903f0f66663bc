/*
 * Forwards handle calls to the tween behind a weak pointer, doing nothing once it is dead.
 */
#include "platform/tween/TweenControl.h"

namespace crumble {

std::shared_ptr<TweenCore> TweenControlBase::Live() const {
    auto core = core_.lock();
    return core && !core->dead() ? core : nullptr;
}

bool TweenControlBase::IsPlaying() const {
    const auto core = Live();
    return core && !core->paused();
}

void TweenControlBase::Kill(bool complete) {
    if (const auto core = Live()) core->Kill(complete);
}

std::shared_ptr<RoutineSignal> TweenControlBase::EndSignal() const {
    // Skips Live() on purpose: a finished tween that still exists must hand over its fired signal.
    const auto core = core_.lock();
    return core ? core->EndSignal() : nullptr;
}

}  // namespace crumble
