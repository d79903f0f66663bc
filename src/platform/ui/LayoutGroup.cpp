/*
 * Gives layout groups their shared arithmetic: which children count, how much padding applies,
 * where the content starts and how a child is pinned at a distance from the parent's left or top.
 * Axis 0 runs rightwards and axis 1 downwards, while rectangles have y up, so the vertical case
 * flips its sign.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

void SetAlong(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

LayoutGroup::LayoutGroup() {
    SkipUpdates();
}

void LayoutGroup::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& LayoutGroup::rectTransform() {
    return RectTransform::Ensure(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        auto* rect = child->As<RectTransform>();
        // Tests the child's own switch, so an inactive parent does not empty the list.
        if (rect && child->gameObject().activeSelf()) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::PaddingAlong(int axis) const {
    return axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
}

float LayoutGroup::PaddingStart(int axis) const {
    return axis == 0 ? padding_.left : padding_.top;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(childAlignment_) : AnchorRow(childAlignment_);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) {
    const Rect r = rectTransform().rect();
    const float available = axis == 0 ? r.width : r.height;
    // With a width of 100, padding of 10 on both sides, content of 40 and alignment 0.5, the
    // surplus is 40 and the start 30. Content that is too large makes it negative.
    const float surplus = available - (requiredWithoutPadding + PaddingAlong(axis));
    return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    // Both anchors meet on one edge, so the size delta below is the child's size itself.
    SetAlong(anchorMin, axis, axis == 0 ? 0.0f : 1.0f);
    SetAlong(anchorMax, axis, axis == 0 ? 0.0f : 1.0f);
    child.SetAnchors(anchorMin, anchorMax);
    Vector2 sizeDelta = child.sizeDelta();
    SetAlong(sizeDelta, axis, size);
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    const float pivot = Along(child.pivot(), axis);
    // The anchored position places the pivot, not the edge: position 10, size 20 and pivot 0.5
    // give 20 across or -20 down.
    SetAlong(anchored, axis, axis == 0 ? position + size * pivot : -position - size * (1 - pivot));
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, Along(child.sizeDelta(), axis));
}

}  // namespace crumble
