#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIRaycaster.h"

namespace crumble {

class GameObject;

// The primary pointer as the event system sees it, handed to every pointer
// handler. Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
    int button = 0;
    Vector2 position;       // now
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began

    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;    // what was under it at the press

    Ref<GameObject> pointerEnter;          // the object the pointer is over
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> rawPointerPress;       // the object hit at the press, handler or not
    Ref<GameObject> pointerClick;          // the object that will take the click
    Ref<GameObject> pointerDrag;           // the object that takes the drag
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents

    bool eligibleForClick = false;  // no drag has begun since the press
    bool dragging = false;
    int clickCount = 0;
    double clickTime = 0;  // game seconds of the last click

    // The canvas plane's point under the pointer now, in world space.
    Vector3 worldPosition() const { return pointerCurrentRaycast.worldPosition; }
};

}  // namespace crumble
