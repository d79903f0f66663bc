#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

class Graphic;

// A tip that floats up into view, stays a second, and floats on out of it.
class TipText : public Behaviour {
public:
    static constexpr float kRise = 50;
    static constexpr double kStepSeconds = 0.5;
    static constexpr double kStaySeconds = 1;

    // The graphic is left invisible where it ends; nothing is destroyed.
    void FlyTo(Graphic& graphic);
};

}  // namespace crumble
