#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace crumble {

// Lets a component answer animation events by name. A component on an
// animated object derives from this as well as from Component (or Behaviour)
// and binds its methods, in its constructor or Awake:
//
//   class Piece : public Behaviour, public AnimationEventReceiver {
//       Piece() { BindAnimationEvent("OnLand", &Piece::OnLand); }
//       void OnLand();
//   };
//
// When a clip passes an event's time, the Animator calls the method bound to
// the event's function name on every receiving component of its object.
// Copies of a component keep its bindings.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    template <class Self>
    void BindAnimationEvent(const std::string& function, void (Self::*method)()) {
        events_[function] = [method](AnimationEventReceiver& self, const AnimationEvent&) {
            (static_cast<Self&>(self).*method)();
        };
    }
    // The method receives the event with its parameters.
    template <class Self>
    void BindAnimationEvent(const std::string& function,
                            void (Self::*method)(const AnimationEvent&)) {
        events_[function] = [method](AnimationEventReceiver& self, const AnimationEvent& event) {
            (static_cast<Self&>(self).*method)(event);
        };
    }

    // Calls the method bound to the event's function; false when none is.
    bool ReceiveAnimationEvent(const AnimationEvent& event);

private:
    std::map<std::string, std::function<void(AnimationEventReceiver&, const AnimationEvent&)>,
             std::less<>>
        events_;
};

}  // namespace crumble
