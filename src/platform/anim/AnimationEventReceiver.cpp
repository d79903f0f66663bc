#include "platform/anim/AnimationEventReceiver.h"

namespace crumble {

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    const auto bound = events_.find(event.function);
    if (bound == events_.end()) return false;
    // A copy, in case the method binds or unbinds while it runs.
    const auto call = bound->second;
    call(*this, event);
    return true;
}

}  // namespace crumble
