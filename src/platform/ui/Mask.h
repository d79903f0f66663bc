#pragma once

#include "platform/core/Component.h"

namespace crumble {

// Clips everything below it to its object's rectangle, like RectMask2D; the
// object's own graphic can be kept from showing while it still catches the
// pointer. The clip is the rectangle whatever the picture's shape.
class Mask : public Component {
public:
    Mask() { SkipUpdates(); }

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace crumble
