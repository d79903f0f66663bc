/*
 * Turns the pointer's position and button edges into calls on handler components, once per
 * Process. The canvases are laid out before the raycast, so the hit matches the current layout,
 * and the object hit is then passed through the press, release, hover and drag steps. These share
 * one PointerEventData: the press records which objects took it, the drag and release steps act on
 * that record, and the release clears it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"

namespace crumble {
namespace {

thread_local EventSystem* g_current = nullptr;

// Two clicks on one object this close together count as a double click.
constexpr double kDoubleClickSeconds = 0.3;

double Now() {
    return Time::realtimeSinceStartup();
}

// The nearest object that is `a` or above it and also `b` or above it.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // Climbing from `a` on the outside makes the first match the nearest. If `a` is itself above
    // `b`, the answer is `a`; objects in separate trees have none.
    if (!a || !b) return nullptr;
    for (Transform* x = &a->transform(); x; x = x->parent()) {
        for (Transform* y = &b->transform(); y; y = y->parent()) {
            if (x == y) return &x->gameObject();
        }
    }
    return nullptr;
}

// The object and its parents up to (not including) `stop`.
std::vector<Ref<GameObject>> ChainBelow(GameObject* from, const GameObject* stop) {
    // Nearest object first, so a child hears an exit or enter before its parent. With a null
    // `stop` the chain runs to the top of the tree.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == stop) break;
        chain.emplace_back(&t->gameObject());
    }
    return chain;
}

}  // namespace

// Systems on one thread stack up: each remembers the one before it and puts it back when
// destroyed, so they must be destroyed in reverse order of creation.
EventSystem::EventSystem() : previous_(g_current) {
    g_current = this;
    Input::SetPointerOverUI([this] { return IsPointerOverGameObject(); });
}

EventSystem::~EventSystem() {
    // The callback holds a bare `this` and must not outlive the object.
    Input::SetPointerOverUI(nullptr);
    g_current = previous_;
}

EventSystem* EventSystem::current() {
    return g_current;
}

std::optional<RaycastResult> EventSystem::RaycastAt(Vector2 screen) const {
    return UIRaycaster::Raycast(screen);
}

bool EventSystem::IsPointerOverGameObject() const {
    return RaycastAt(Input::mousePosition().xy()).has_value();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Stored before either handler runs, so OnDeselect already sees the new object as the current
    // selection.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect",
                                             [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, "OnSelect",
                                           [](ISelectHandler& h) { h.OnSelect(); });
}

// ---------------------------------------------------------------------------
// The frame

void EventSystem::Process() {
    CanvasUpdate::Run();
    const Vector2 position = Input::mousePosition().xy();
    // The first frame has no earlier position to measure from, so it reports no movement instead
    // of a jump.
    pointer_.delta = seenPointer_ ? position - pointer_.position : Vector2{};
    pointer_.position = position;
    seenPointer_ = true;

    const std::optional<RaycastResult> hit = lastRaycast_.Raycast(position);
    pointer_.pointerCurrentRaycast = hit ? *hit : RaycastResult{};
    pointer_.pointerCurrentRaycast.screenPosition = position;
    GameObject* over = hit ? hit->gameObject.get() : nullptr;

    // The release needs the pointerClick that a press in the same frame stores, and the drag step
    // does nothing after a release because pointerDrag is then empty.
    if (Input::GetMouseButtonDown(0)) ProcessPress(over);
    if (Input::GetMouseButtonUp(0)) ProcessRelease(over);
    HandleEnterAndExit(over);
    ProcessDrag();
}

void EventSystem::ProcessPress(GameObject* over) {
    PointerEventData& p = pointer_;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // The drag distance is measured from here and so starts at zero.
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // A press within the selected object keeps the selection; one elsewhere clears it. Selecting a
    // new object takes a separate call to SetSelectedGameObject.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) {
        SetSelectedGameObject(nullptr);
    }
    // Hover is updated first so that OnPointerEnter arrives before OnPointerDown on a newly
    // touched object.
    HandleEnterAndExit(over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    GameObject* clicker = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!pressed) pressed = clicker;

    const double now = Now();
    p.clickCount =
        pressed && pressed == p.pointerPress.get() && now - p.clickTime < kDoubleClickSeconds
            ? p.clickCount + 1
            : 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    p.pointerClick = clicker;
    // Looked up apart from the pressed object, since the two can differ: a button inside a scroll
    // view takes the press while the view takes the drag.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        p.pointerDrag.get(), "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessRelease(GameObject* over) {
    PointerEventData& p = pointer_;
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clicker = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The handlers are compared, not the objects hit: pressing a button's label and releasing on
    // its icon both lead to the button, so it clicks.
    if (p.pointerClick && p.pointerClick.get() == clicker && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            clicker, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    // A press that never became a drag had no OnBeginDrag and gets no OnEndDrag.
    if (p.pointerDrag && p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), "OnEndDrag",
                                                [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerClick.reset();
    p.pointerDrag.reset();
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = pointer_;
    if (!p.pointerDrag || !Input::GetMouseButton(0)) return;
    // Measured in a straight line from the press, so small jitters do not add up. With a threshold
    // of 10, a move from (100, 100) to (106, 108) is exactly 10 and begins the drag.
    if (!p.dragging && Vector2::Distance(p.position, p.pressPosition) >= dragThreshold_) {
        ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), "OnBeginDrag",
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        p.dragging = true;
        // A drag takes the gesture: the pressed button lets go and will not click.
        if (p.pointerPress != p.pointerDrag) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                p.pointerPress.get(), "OnPointerUp",
                [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            // Emptied so that the later release does not send this object a second OnPointerUp.
            p.pointerPress.reset();
            p.rawPointerPress.reset();
        }
    }
    // The frame that begins a drag can also send its first OnDrag; a pointer held still sends
    // none.
    if (p.dragging && (p.delta.x != 0 || p.delta.y != 0)) {
        ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), "OnDrag",
                                             [&](IDragHandler& h) { h.OnDrag(p); });
    }
}

void EventSystem::HandleEnterAndExit(GameObject* over) {
    PointerEventData& p = pointer_;
    std::erase_if(p.hovered, [](const Ref<GameObject>& o) { return !o; });
    // With nothing under the pointer now or before, hovered can still hold parents of an object
    // that has gone, and those are still owed their exit.
    if (p.pointerEnter.get() == over && (over || p.hovered.empty())) return;
    auto exit = [&](GameObject* object) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            object, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        std::erase_if(p.hovered, [object](const Ref<GameObject>& o) { return o.get() == object; });
    };
    // Without both ends there is no shared parent to stop at, so everything still hovered is left,
    // and then the whole chain of `over` is entered.
    if (!over || !p.pointerEnter) {
        // A copy, because exit erases from p.hovered during the loop.
        const std::vector<Ref<GameObject>> leaving = p.hovered;
        for (const Ref<GameObject>& object : leaving) {
            if (object) exit(object.get());
        }
        p.hovered.clear();
        p.pointerEnter.reset();
        if (!over) return;
    }
    // Handlers may change the tree; both chains are taken before any runs.
    GameObject* common = CommonRoot(p.pointerEnter.get(), over);
    // Moving between two buttons of one panel leaves the first and enters the second; the panel is
    // the common root and hears nothing.
    const std::vector<Ref<GameObject>> leaving = ChainBelow(p.pointerEnter.get(), common);
    const std::vector<Ref<GameObject>> entering = ChainBelow(over, common);
    for (const Ref<GameObject>& object : leaving) {
        if (object) exit(object.get());
    }
    // Changed between the two loops: exit handlers still see the old object here, enter handlers
    // the new one.
    p.pointerEnter = over;
    for (const Ref<GameObject>& object : entering) {
        if (!object) continue;
        p.hovered.push_back(object);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object.get(), "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

}  // namespace crumble
