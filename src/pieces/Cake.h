#pragma once

#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace crumble {

class Node;

// One 2 x 2 cake: its number and the cells of its four parts.
class Cake {
public:
    Cake(int cakeIndex, std::vector<Ref<Node>> cakes)
        : index(cakeIndex), cakeParts(std::move(cakes)) {}

    int index = 0;
    std::vector<Ref<Node>> cakeParts;
};

}  // namespace crumble
