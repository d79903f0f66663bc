#pragma once

#include "platform/render/Drawable.h"

namespace crumble {

// Captures the backdrop of the VerticalSoftFade on its object or a parent, at
// its own place in the drawing order: give it an order below the content the
// fade covers.
class SoftFadeBackdrop : public Drawable {
public:
    SoftFadeBackdrop() { SkipUpdates(); }
    SoftFadeBackdrop(const SoftFadeBackdrop& other) = default;

    void Draw(const DrawContext& context) override;
};

}  // namespace crumble
