#pragma once

#include "platform/core/Component.h"

namespace crumble {

class RectTransform;

// Sizes its own rectangle to what its content asks for (its layout group's
// preferred size, or its text's), per axis, in the canvas update: a scroll
// view's content grows with its list.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter();

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) {
        horizontal_ = mode;
        MarkLayoutChanged();
    }
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) {
        vertical_ = mode;
        MarkLayoutChanged();
    }

    void SetLayoutHorizontal() { Fit(0); }
    void SetLayoutVertical() { Fit(1); }

protected:
    void Awake() override;

private:
    void Fit(int axis);

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace crumble
