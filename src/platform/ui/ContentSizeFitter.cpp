/*
 * Resizes the object's own rectangle, one axis per call, to the minimum or preferred size
 * LayoutUtility reports for it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace crumble {

ContentSizeFitter::ContentSizeFitter() {
    SkipUpdates();
}

void ContentSizeFitter::Awake() {
    RectTransform::Ensure(gameObject());
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    auto* rect = transform().As<RectTransform>();
    // An unconstrained axis keeps its size, and without a RectTransform there is nothing to set.
    if (mode == FitMode::Unconstrained || !rect) return;
    const LayoutGroup::Sizes sizes = LayoutUtility::SizesOf(*rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
        mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace crumble
