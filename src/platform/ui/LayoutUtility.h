#pragma once

#include "platform/ui/LayoutGroup.h"

namespace crumble {

class RectTransform;

// What an object asks of a layout along an axis: the largest wish of its
// graphics (an image's picture, a text's lines) and of its own layout group.
class LayoutUtility {
public:
    static LayoutGroup::Sizes SizesOf(RectTransform& rect, int axis);
};

}  // namespace crumble
