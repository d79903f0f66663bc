#pragma once

#include "platform/core/Component.h"

namespace crumble {

// The oil shell a piece carries; it moves with the piece but stays upright
// whatever its piece does.
class MovableOil : public Component {
public:
    int layerNumber = 0;

protected:
    void Update() override;
};

}  // namespace crumble
