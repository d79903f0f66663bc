#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class Node;

// One cell of the bear grid. The load fills type and order; the board build
// fills nodes and the view, and play sets cleared once the bear is freed.
struct TargetBearData {
    std::string type;              // the bear letter as written, or "0"
    std::vector<Ref<Node>> nodes;  // the cells the bear covers
    int order = 0;                 // the cell index
    bool cleared = false;
    Ref<GameObject> bearGameObject;

    TargetBearData() = default;
    TargetBearData(std::string bearType, std::vector<Ref<Node>> bearNodes, int cellOrder)
        : type(std::move(bearType)), nodes(std::move(bearNodes)), order(cellOrder) {}
};

}  // namespace crumble
