#pragma once

#include "level/LockType.h"
#include "platform/core/Component.h"

namespace crumble {

// A lock over a cell's piece; its type is its strength. It takes the hits
// meant for the piece it holds.
class Lock : public Component {
public:
    LockType type = LockType::None;
};

}  // namespace crumble
