#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastMemo.h"
#include "platform/ui/UIRaycaster.h"

namespace crumble {

class GameObject;

// Turns the primary pointer into interface events, once a frame in the input
// phase (App.cpp), right after the input edges. In that frame's order:
//   1. the canvases are laid out, and what lies under the pointer is found
//      (UIRaycaster; kept from the last frame while neither the pointer nor
//      the interface has changed: RaycastMemo);
//   2. a press: the selection changes, the hovered objects update, pointer
//      down goes to the first handler at or above the hit (or the click
//      handler stands in for it), and the drag handler there gets ready;
//   3. a release: pointer up goes to the object that took the press, and a
//      click to the click handler found at the press if the pointer is over it
//      again and no drag has begun since; a drag ends;
//   4. enter and exit follow the pointer over objects (each object from the
//      one under the pointer up to the first one shared with the last frame);
//   5. while pressed, moving past the drag threshold begins a drag on the drag
//      handler found at the press (the pressed object then gets its pointer up
//      and loses the click), and every move after that drags.
// A press and a release in the same frame (a tap) make a click.
//
// The app owns the one event system; the input layer's pointer-over-interface
// test asks it.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    // The frame's pointer events.
    void Process();

    // Whether the pointer is over a graphic that catches it (a panel, a bar),
    // rather than over the world (the board).
    bool IsPointerOverGameObject() const;
    std::optional<RaycastResult> RaycastAt(Vector2 screen) const;

    // Screen pixels the pointer must move while pressed before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Tells the old selection it lost it and the new one it has it.
    void SetSelectedGameObject(GameObject* object);

    const PointerEventData& pointer() const { return pointer_; }

private:
    void ProcessPress(GameObject* over);
    void ProcessRelease(GameObject* over);
    void ProcessDrag();
    void HandleEnterAndExit(GameObject* over);

    PointerEventData pointer_;
    RaycastMemo lastRaycast_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10;
    bool seenPointer_ = false;
    EventSystem* previous_;
};

}  // namespace crumble
