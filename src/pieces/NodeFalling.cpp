// A cell's side of falling: whether a piece may move into it now, the
// portals it belongs to, and the refill piece it spawns.

#include <algorithm>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/Tile.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// Portals may lead back into columns already walked: the scan gives up after
// this many walks and lets the piece in.
constexpr int kScanPasses = 100;

bool Contains(const std::vector<Ref<Node>>& cells, const Node* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// A piece may slide sideways into `target` unless one will come down its
// column instead: the walk up the column stops at the first cell that decides.
bool ColumnLetsInSideways(const Node& target) {
    const Board* board = target.board.get();
    if (!board) return true;
    const Node* from = &target;
    for (int pass = 0; pass < kScanPasses; ++pass) {
        const Node* entrance = nullptr;
        for (int row = from->i; row >= 0 && !entrance; --row) {
            const Node* cell = board->GetNode(row, from->j);
            if (!cell) continue;
            if (cell->bottomBar || cell->lockScript || cell->oil) return true;
            const bool portal = cell->IsPortalEntrance() || cell->IsPortalExit();
            if (!cell->CanStoreItem() && !portal) return true;
            if (cell->item) return !cell->item->Movable();
            if (cell->IsPortalExit()) entrance = cell->PortalEntrance();
        }
        if (!entrance) return true;  // past the top row
        from = entrance;             // pieces reach this exit from its entrance's column
    }
    return true;
}

bool Blocks(const Node& cell) {
    return cell.item && !cell.item->Movable();
}

// The cell whose piece would come down to `cell` on the second gravity path,
// with the cells passed on the way in `route`: straight up first, then up-left,
// then up-right, through empty passable cells.
Node* SourceRoute(const Node& cell, std::vector<Node*>& route) {
    for (Node* above : {cell.TopNeighbor(), cell.TopLeftNeighbor(), cell.TopRightNeighbor()}) {
        if (!above) continue;
        if (above->item) {
            if (above->item->Movable()) return above;
            continue;
        }
        if (!above->CanGoThrough()) continue;
        route.push_back(above);
        if (Node* source = SourceRoute(*above, route)) return source;
        route.pop_back();
    }
    return nullptr;
}

}  // namespace

bool Node::CanFillDown(const Node& sourceNode) const {
    if (item || !CanStoreItem()) return false;
    if (sourceNode.i + 1 == i && sourceNode.j == j) return true;
    return ColumnLetsInSideways(*this);
}

bool Node::IsPortalEntrance() const {
    if (!board) return false;
    const int order = board->NodeOrder(i, j);
    return board->multiFromTo ? board->dictMultipleNodeFromTo.contains(order)
                              : board->fromToNodeDict.contains(order);
}

bool Node::IsPortalExit() const {
    return PortalEntrance() != nullptr;
}

Node* Node::PortalEntrance() const {
    if (!board) return nullptr;
    const auto entranceAt = [this](int order) -> Node* {
        const auto index = static_cast<std::size_t>(order);
        return index < board->nodes.size() ? board->nodes[index].get() : nullptr;
    };
    if (board->multiFromTo) {
        for (const auto& [order, exits] : board->dictMultipleNodeFromTo)
            if (Contains(exits, this)) return entranceAt(order);
        return nullptr;
    }
    for (const auto& [order, exit] : board->fromToNodeDict)
        if (exit == this) return entranceAt(order);
    return nullptr;
}

bool Node::LeadsThroughPortalTo(const Node& exit) const {
    if (!board) return false;
    const int order = board->NodeOrder(i, j);
    if (board->multiFromTo) {
        const auto found = board->dictMultipleNodeFromTo.find(order);
        return found != board->dictMultipleNodeFromTo.end() && Contains(found->second, &exit);
    }
    const auto found = board->fromToNodeDict.find(order);
    return found != board->fromToNodeDict.end() && found->second == &exit;
}

void Node::SpawnItemByRatioDict() {
    if (Board* owner = board.get()) SpawnItemByList(owner->ItemTypeGenerateRatioList());
}

// --- the second gravity path ---------------------------------------------------

void Node::DropDown() {
    if (item) item->DropDown();
}

bool Node::CanGoThrough() const {
    return tile && tile->type != TileType::None;
}

bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem() || !board) return false;
    for (int row = i - 1; row >= 0; --row) {
        const Node* above = board->GetNode(row, j);
        if (above && (!above->CanGoThrough() || Blocks(*above))) return false;
    }
    return true;
}

bool Node::CanMove() const {
    const Node* below = BottomNeighbor();
    return below && below->CanStoreItem() && !below->item;
}

bool Node::IsSpawner() const {
    return tile && tile->IsSpawner;
}

Node* Node::GetSourceNode() const {
    std::vector<Node*> route;
    return SourceRoute(*this, route);
}

Node* Node::GetSpawnerNode() const {
    if (IsSpawner()) return board ? board->GetNode(i, j) : nullptr;
    for (Node* above : {TopNeighbor(), TopLeftNeighbor(), TopRightNeighbor()}) {
        if (!above || !above->CanGoThrough() || Blocks(*above)) continue;
        if (Node* spawner = above->GetSpawnerNode()) return spawner;
    }
    return nullptr;
}

std::vector<Vector3> Node::GetMovePath() const {
    std::vector<Node*> route;
    const Node* source = SourceRoute(*this, route);
    std::vector<Vector3> path{transform().position()};
    for (const Node* cell : route) path.push_back(cell->transform().position());
    if (source) path.push_back(source->transform().position());
    return path;
}

}  // namespace crumble
