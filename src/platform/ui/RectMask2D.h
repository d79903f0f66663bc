#pragma once

#include "platform/core/Component.h"

namespace crumble {

// Clips everything below it to its rectangle, on screen and for the pointer:
// a scroll view's viewport. Clips nest by intersection.
class RectMask2D : public Component {
public:
    RectMask2D() { SkipUpdates(); }
};

}  // namespace crumble
