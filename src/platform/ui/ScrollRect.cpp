/*
 * Moves a content rectangle up and down against a viewport, with heights measured in the space of
 * the content's parent. The drag handlers place the content from where the drag began, while
 * Update glides or springs it once let go, measures its speed during a drag and tells listeners of
 * changes. Both rely on CalculateOffset, which reads the stored bounds, so UpdateBounds has to run
 * first; SetContentY runs it again after a move.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

// A critically damped spring from current towards target: it arrives in about
// smoothTime without overshooting. `speed` carries over between calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has reached or passed the target from either side; it then lands
    // exactly there, with no speed left to carry it on.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

// How far a drag past an end actually moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretch < 0 ? -1.0f : 1.0f;
    // The result nears viewSize but does not pass it. For a view of 200, a stretch of 100 gives
    // about 43. The sign follows the stretch.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

RectTransform* RectOf(const Ref<GameObject>& object) {
    return object ? object->transform().As<RectTransform>() : nullptr;
}

}  // namespace

void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject());
}

void ScrollRect::OnDisable() {
    // With the flag down, later OnDrag calls do nothing until a new drag begins.
    dragging_ = false;
    velocity_ = 0;
}

void ScrollRect::OnCopied(const CopyMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
}

RectTransform* ScrollRect::content() const {
    return RectOf(content_);
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content ? &content->gameObject() : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = RectOf(viewport_)) return set;
    return transform().As<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport ? &viewport->gameObject() : nullptr;
}

// ---------------------------------------------------------------------------
// Bounds

ScrollRect::Span ScrollRect::SpanInParent(RectTransform& rect) const {
    const Transform* space = content() ? content()->parent() : nullptr;
    // Starts inside out, so the first corner sets both ends. All four corners are read because
    // under rotation any of them may be the lowest or highest.
    Span span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const float y = space ? space->InverseTransformPoint(corner).y : corner.y;
        span.min = std::min(span.min, y);
        span.max = std::max(span.max, y);
    }
    return span;
}

void ScrollRect::UpdateBounds() {
    RectTransform* list = content();
    RectTransform* view = viewport();
    if (!list || !view) return;
    viewBounds_ = SpanInParent(*view);
    contentBounds_ = SpanInParent(*list);
    // A list shorter than the view rests where its pivot puts it.
    const float excess = viewBounds_.size() - contentBounds_.size();
    // The bounds are padded to the view's height, divided by the pivot. With a view of 400, a list
    // of 100 and pivot 1, the 300 goes below, so the list rests at the top.
    if (excess > 0) {
        const float pivot = list->pivot().y;
        contentBounds_.min -= excess * pivot;
        contentBounds_.max += excess * (1 - pivot);
    }
}

float ScrollRect::CalculateOffset(float delta) const {
    if (movementType_ == MovementType::Unrestricted) return 0;
    const float min = contentBounds_.min + delta;
    const float max = contentBounds_.max + delta;
    const float fromTop = viewBounds_.max - max;
    const float fromBottom = viewBounds_.min - min;
    // A positive result closes a gap at the top, a negative one a gap at the bottom. With the view
    // at 0 to 400 and the content at -200 to 400, a delta of -50 returns 50 and a delta of 250
    // returns -50. The small tolerance ignores rounding.
    if (fromTop > 0.001f) return fromTop;
    if (fromBottom < -0.001f) return fromBottom;
    return 0;
}

float ScrollRect::ContentY() const {
    RectTransform* list = content();
    return list ? list->anchoredPosition().y : 0;
}

void ScrollRect::SetContentY(float y) {
    RectTransform* list = content();
    if (!list) return;
    const Vector2 anchored = list->anchoredPosition();
    if (anchored.y == y) return;
    list->SetAnchoredPosition({anchored.x, y});
    // Callers go on to use the bounds after a move, so they must match the new position.
    UpdateBounds();
}

float ScrollRect::PointerY(Vector2 screen) const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const Transform* space = content() ? content()->parent() : nullptr;
    if (!canvas) return screen.y;
    const Vector3 world = canvas->ScreenToWorldPoint(screen);
    return space ? space->InverseTransformPoint(world).y : world.y;
}

// ---------------------------------------------------------------------------
// Position

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.size() - viewBounds_.size();
    // With nothing hidden the division would be by about zero, so the answer is just one end or
    // the other.
    if (hidden <= 0.0001f) return viewBounds_.min > contentBounds_.min ? 1.0f : 0.0f;
    return (viewBounds_.min - contentBounds_.min) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* list = content();
    if (!list) return;
    CanvasUpdate::RunUnder(*list);
    UpdateBounds();
    const float hidden = contentBounds_.size() - viewBounds_.size();
    // Works back from the wanted lower edge. With the view at 0 to 400, 200 hidden and position
    // 0.5, the content's bottom belongs at -100; if it is at -200, y grows by 100.
    const float wantedMin = viewBounds_.min - position * hidden;
    const float y = ContentY() + wantedMin - contentBounds_.min;
    if (std::abs(ContentY() - y) > 0.01f) SetContentY(y);
    velocity_ = 0;
}

// ---------------------------------------------------------------------------
// Dragging

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = 0;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    pointerStart_ = PointerY(data.position);
    contentStart_ = ContentY();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the rubber resistance does
    // not build up from one event to the next.
    float position = contentStart_ + (PointerY(data.position) - pointerStart_);
    // The bounds describe where the content is now, so the offset is asked for relative to that.
    const float offset = CalculateOffset(position - ContentY());
    position += offset;
    // The position is already back at the end here. Elastic lets part of the overshoot through
    // again: 100 past the end of a view of 200 shows as about 43.
    if (movementType_ == MovementType::Elastic && offset != 0) {
        position -= RubberDelta(offset, viewBounds_.size());
    }
    SetContentY(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

// After the frame's updates: gliding, springing back, and telling listeners.
void ScrollRect::Update() {
    if (!content()) return;
    UpdateBounds();
    const auto dt = static_cast<float>(Time::unscaledDeltaTime());
    const float offset = CalculateOffset(0);
    if (dt > 0 && !dragging_ && (offset != 0 || velocity_ != 0)) {
        float position = ContentY();
        if (movementType_ == MovementType::Elastic && offset != 0) {
            float speed = velocity_;
            position = SmoothDamp(position, position + offset, speed, elasticity_, dt);
            velocity_ = std::abs(speed) < 1 ? 0 : speed;
        } else if (inertia_) {
            // Raising the rate to dt makes the slowing independent of the frame rate: at 0.135, a
            // speed of 1000 falls to about 367 after half a second, however many frames that took.
            velocity_ *= std::pow(decelerationRate_, dt);
            if (std::abs(velocity_) < 1) velocity_ = 0;
            position += velocity_ * dt;
        } else {
            velocity_ = 0;
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - ContentY());
        SetContentY(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // prevPosition_ still holds the last Update's position here; it is overwritten further
        // down. The blend takes in a fifth of the new speed at dt 0.02 and all of it from 0.1 up,
        // which evens out jerky pointer moves.
        const float measured = (ContentY() - prevPosition_) / dt;
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
    }
    const bool moved =
        viewBounds_ != prevView_ || contentBounds_ != prevContent_ || ContentY() != prevPosition_;
    // The first Update has nothing to compare with, so it just records.
    const bool notify = havePrev_ && moved;
    prevView_ = viewBounds_;
    prevContent_ = contentBounds_;
    prevPosition_ = ContentY();
    havePrev_ = true;
    // Invoked after the previous values are stored, so a listener that moves the content is
    // noticed by the next Update.
    if (notify) onValueChanged_.Invoke(normalizedPosition());
}

}  // namespace crumble
