#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace crumble {

class RectTransform;

// Places the active children of its object inside the object's rectangle,
// minus the padding, in the canvas update of every frame (horizontally first,
// then vertically, so texts can take their height from their width). What a
// group needs for itself (its smallest, preferred and flexible size) comes
// from its children, for a parent group or a ContentSizeFitter.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };

    Padding padding() const { return padding_; }
    void SetPadding(Padding padding) {
        padding_ = padding;
        MarkLayoutChanged();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor anchor) {
        childAlignment_ = anchor;
        MarkLayoutChanged();
    }

    // Along axis 0 (across) or 1 (down).
    virtual Sizes CalculateLayoutInput(int axis) = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // Puts a child's edge `position` in from its parent's left (axis 0) or top
    // (axis 1), anchored there, with the given size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // The same, keeping the child's size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

protected:
    LayoutGroup();
    LayoutGroup(const LayoutGroup& other) = default;
    void Awake() override;

    RectTransform& rectTransform();
    // The active children that have rectangles, in sibling order.
    std::vector<RectTransform*> LayoutChildren();
    float PaddingAlong(int axis) const;
    float PaddingStart(int axis) const;
    float AlignmentOnAxis(int axis) const;
    // Where content of this size (padding not counted) starts along the
    // axis, by the child alignment.
    float StartOffset(int axis, float requiredWithoutPadding);

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace crumble
