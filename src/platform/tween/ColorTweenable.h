#pragma once

#include "platform/core/Math.h"

namespace crumble {

// Anything whose colour and alpha a tween can drive: sprites, UI images, texts
// and canvas groups implement it. Fade changes the alpha only and keeps the
// colour channels as they are at every step, so a fade and a tint can overlap.
class ColorTweenable {
public:
    virtual ~ColorTweenable() = default;

    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

}  // namespace crumble
