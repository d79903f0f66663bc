#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class Node;  // the board's cell; the level model only observes it

// One cell of the bear grid. The load fills type and order and leaves nodes and
// the view unset (none, not empty): the board build fills both, and play sets
// cleared once the bear is freed.
struct TargetBearData {
    using Nodes = std::optional<std::vector<Ref<Node>>>;

    std::string type;  // the bear letter as written, or "0"
    Nodes nodes;       // the cells the bear covers; none until the board is built
    int order = 0;     // the cell index
    bool cleared = false;
    Ref<GameObject> bearGameObject;  // the bear's view; none until the board is built

    TargetBearData() = default;
    TargetBearData(std::string bearType, Nodes bearNodes, int cellOrder)
        : type(std::move(bearType)), nodes(std::move(bearNodes)), order(cellOrder) {}
};

}  // namespace crumble
