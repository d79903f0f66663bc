#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace crumble {

BoxCollider2D::BoxCollider2D() {
    SkipUpdates();
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Transform& t = transform();
    // Work in local space so a turned or scaled object needs no special case.
    // A transform scaled to nothing has no inverse and no area to hit.
    const Vector3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector3 local = t.InverseTransformPoint({world.x, world.y, t.position().z});
    return std::abs(local.x - offset_.x) <= size_.x / 2 &&
           std::abs(local.y - offset_.y) <= size_.y / 2;
}

}  // namespace crumble
