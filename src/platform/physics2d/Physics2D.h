#pragma once

#include "platform/core/Math.h"

namespace crumble {

class BoxCollider2D;
class Camera;

// Point hit tests against the 2D colliders of active objects.
//
// When colliders overlap, the top-most wins: the one whose object draws on
// top, by the sorting of the object's own drawable or, failing that, the first
// drawable among its children (Drawable.h). An object with no drawable ranks
// below every drawn one; among those, the later created collider wins.
// Disabled colliders and inactive objects are never hit.
class Physics2D {
public:
    static BoxCollider2D* OverlapPoint(Vector2 world);
    // The screen point (pixels from the bottom-left) seen through the camera.
    static BoxCollider2D* HitTest(Vector2 screenPoint, const Camera& camera);
};

}  // namespace crumble
