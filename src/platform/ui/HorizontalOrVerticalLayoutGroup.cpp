/*
 * Measures and places children in a line. ChildSizes gives the minimum, preferred and flexible
 * size of one child, CalculateLayoutInput combines them into the group's own, and the placing
 * methods use the same figures to divide the rectangle. Along the line children share the room one
 * after another; across it each child is placed on its own.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child,
                                                               int axis) const {
    Sizes sizes;
    if (Controls(axis)) {
        sizes = LayoutUtility::SizesOf(child, axis);
    } else {
        // A child the group doesn't size has equal minimum and preferred sizes, so a tight fit
        // can't shrink its slot.
        sizes.min = sizes.preferred = Along(child.sizeDelta(), axis);
    }
    // Force expand raises the weight to at least 1 but keeps a larger one the child already has.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float padding = PaddingAlong(axis);
    Sizes total{padding, padding, 0};
    const std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        // Across the line the largest child decides, along it sizes add up: children of 50 and 70
        // with padding 20 and spacing 10 need 90 across and 150 along.
        if (Across(axis)) {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        }
    }
    // The loop added a gap after the last child too. An empty group added none, so it must stay at
    // its padding.
    if (!Across(axis) && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (Across(axis)) {
        SetChildrenAcross(axis, children);
    } else {
        SetChildrenAlong(axis, children);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAcross(
    int axis, const std::vector<RectTransform*>& children) {
    const Rect r = rectTransform().rect();
    const float size = axis == 0 ? r.width : r.height;
    const float inner = size - PaddingAlong(axis);
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        // A flexible child fills the inner room, another stops at its preferred size: with 200
        // inside, a child of minimum 20 and preferred 80 gets 80.
        const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
        const float start = StartOffset(axis, required);
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, start, required);
        } else {
            // The child keeps its size and is aligned within its slot: 60 in a slot of 100 at
            // alignment 0.5 moves by 20.
            const float offset =
                (required - Along(child->sizeDelta(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, start + offset);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlong(
    int axis, const std::vector<RectTransform*>& children) {
    const Rect r = rectTransform().rect();
    const float size = axis == 0 ? r.width : r.height;
    const Sizes total = CalculateLayoutInput(axis);
    float position = PaddingStart(axis);
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // With no child to take the surplus, the whole line is moved by the alignment; otherwise
        // the surplus is split by flexible weight.
        if (total.flexible == 0) {
            position = StartOffset(axis, total.preferred - PaddingAlong(axis));
        } else {
            perFlexible = surplus / total.flexible;
        }
    }
    float minToPreferred = 0;
    if (total.min != total.preferred) {
        // Short of the preferred total, all children give way by the same fraction: a minimum of
        // 100, a preferred 200 and a size of 150 put each halfway between its own two sizes. Below
        // the minimum the fraction stays 0 and the line overflows. Equal totals are left out
        // because they would divide by zero.
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize =
            s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offset =
                (childSize - Along(child->sizeDelta(), axis)) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the slot, not the child's own size, so expanded room stays around a child
        // that isn't resized.
        position += childSize + spacing_;
    }
}

}  // namespace crumble
