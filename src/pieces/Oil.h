#pragma once

#include "level/OilType.h"
#include "platform/core/Component.h"

namespace crumble {

// Oil on a cell; its type is its strength. It takes the hits meant for the
// piece in it.
class Oil : public Component {
public:
    OilType type = OilType::None;
};

}  // namespace crumble
