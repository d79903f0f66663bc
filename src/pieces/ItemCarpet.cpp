// How carpet flows from carpeted cells: to the bare cell of a swap, along the
// line of a sweep past it, and over the blast of a bomb standing on it.

#include <utility>
#include <vector>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"

namespace crumble {
namespace {

// Walks one way along a line from its start: carpet flows on from the first
// carpeted cell met, to the line's end.
template <class CellAt>
void SpreadAlong(int from, int to, int step, CellAt cellAt) {
    bool flowing = false;
    for (int k = from; step > 0 ? k <= to : k >= to; k += step) {
        Node* cell = cellAt(k);
        if (!flowing) {
            flowing = cell && cell->footcloth;
            continue;
        }
        if (cell) cell->FootclothSpread();
    }
}

}  // namespace

void Item::FootclothSpreadBySwitch() {
    Node* mine = node.get();
    Node* theirs = swapItem ? swapItem->node.get() : nullptr;
    if (!mine || !theirs) return;
    const bool mineHas = static_cast<bool>(mine->footcloth);
    if (mineHas == static_cast<bool>(theirs->footcloth)) return;
    // Both pieces have just moved, so the bare cell holds no lock or oil; its
    // jelly does not stop the carpet.
    (mineHas ? theirs : mine)->LayFootcloth();
}

void Item::FootclothSpreadByRow(int row, int column) {
    Board* owner = board();
    if (!owner) return;
    const auto cellAt = [&](int k) { return owner->GetNode(row, k); };
    SpreadAlong(column, 0, -1, cellAt);
    SpreadAlong(column, owner->Column() - 1, 1, cellAt);
}

void Item::FootclothSpreadByColumn(int row, int column) {
    Board* owner = board();
    if (!owner) return;
    const auto cellAt = [&](int k) { return owner->GetNode(k, column); };
    SpreadAlong(row, 0, -1, cellAt);
    SpreadAlong(row, owner->Row() - 1, 1, cellAt);
}

void Item::FootclothSpreadByBomb(int row, int column, int range) {
    Board* owner = board();
    if (!owner || !node) return;
    const Node* centre = owner->GetNode(row, column);
    if (!centre || !centre->footcloth) return;
    for (Node* cell : owner->GetDiamondNodes(*node, range)) cell->FootclothSpread();
}

void Item::FootclothSpreadByBomb(int row, int column) {
    Board* owner = board();
    if (!owner || !node) return;
    const Node* centre = owner->GetNode(row, column);
    if (!centre || !centre->footcloth) return;
    std::vector<Node*> cells = owner->GetAroundNodes(*node);
    for (const auto& [di, dj] :
         {std::pair{-2, 0}, std::pair{0, 2}, std::pair{2, 0}, std::pair{0, -2}})
        if (Node* cell = owner->GetNode(node->i + di, node->j + dj)) cells.push_back(cell);
    for (Node* cell : cells) cell->FootclothSpread();
}

}  // namespace crumble
