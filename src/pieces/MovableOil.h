#pragma once

#include "platform/core/Component.h"

namespace crumble {

// The oil shell a piece carries; it moves with the piece.
class MovableOil : public Component {
public:
    int layerNumber = 0;
};

}  // namespace crumble
