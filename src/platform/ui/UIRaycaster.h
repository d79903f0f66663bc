#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class Graphic;

// What the pointer lands on: the top-most graphic under a screen point that
// is a raycast target, is not under a group that lets the pointer through,
// and is not clipped away there. Top-most follows the drawing: the highest
// sorting canvas first, then the graphic drawn last in it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    Vector3 worldPosition;  // the point on the canvas's plane
    int sortingOrder = 0;   // of the canvas it was found on

    bool valid() const { return static_cast<bool>(gameObject); }
};

class UIRaycaster {
public:
    // Assumes the layout is up to date (CanvasUpdate::Run).
    static std::optional<RaycastResult> Raycast(Vector2 screen);
};

}  // namespace crumble
