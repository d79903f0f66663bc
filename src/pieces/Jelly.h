#pragma once

#include "level/JellyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class Node;

// Jelly under a cell's piece; its type is its strength.
class Jelly : public Component {
public:
    JellyType type = JellyType::None;
    Ref<Node> node;
};

}  // namespace crumble
