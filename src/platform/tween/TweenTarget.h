#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace crumble {

// What a tween animates and belongs to. Given a component (a Transform, a
// sprite), the tween dies with that component; given an object, with the
// object. Either way the owner is the object, and a tween never touches its
// target once the target is gone.
struct TweenTarget {
    TweenTarget(GameObject& object) : owner(&object) {}  // NOLINT: either converts implicitly
    TweenTarget(Component& target)                       // NOLINT
        : owner(&target.gameObject()), component(&target), hasComponent(true) {}

    bool alive() const { return owner && (!hasComponent || component); }

    Ref<GameObject> owner;
    Ref<Component> component;
    bool hasComponent = false;
};

}  // namespace crumble
