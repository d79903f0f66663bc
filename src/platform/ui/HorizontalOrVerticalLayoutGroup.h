#pragma once

#include "platform/ui/LayoutGroup.h"

namespace crumble {

// Children in a row (horizontal) or a column (vertical, top first), `spacing`
// apart. With control of the child size on an axis the group sizes its
// children there to what they prefer; without it they keep their own size.
// Force expand shares spare room out among the children (as extra size when
// the group controls it, else as extra space around them). Both are off
// unless set: children keep their sizes and stack by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) {
        spacing_ = spacing;
        MarkLayoutChanged();
    }
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool on) {
        controlWidth_ = on;
        MarkLayoutChanged();
    }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool on) {
        controlHeight_ = on;
        MarkLayoutChanged();
    }
    bool childForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool on) {
        expandWidth_ = on;
        MarkLayoutChanged();
    }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool on) {
        expandHeight_ = on;
        MarkLayoutChanged();
    }

    Sizes CalculateLayoutInput(int axis) override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    Sizes ChildSizes(RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
    // True for the axis across the row or column rather than along it.
    bool Across(int axis) const { return vertical_ != (axis == 1); }
    void SetChildrenAlongAxis(int axis);
    void SetChildrenAcross(int axis, const std::vector<RectTransform*>& children);
    void SetChildrenAlong(int axis, const std::vector<RectTransform*>& children);

    bool vertical_;
    float spacing_ = 0;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
};

}  // namespace crumble
