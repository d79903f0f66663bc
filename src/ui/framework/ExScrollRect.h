#pragma once

#include "platform/time/Behaviour.h"

namespace crumble {

// Gives the scroll view on its object soft top and bottom edges.
class ExScrollRect : public Behaviour {
public:
    static constexpr float kEdgeSize = 2000;

protected:
    void Start() override;
};

}  // namespace crumble
