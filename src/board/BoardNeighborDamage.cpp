// The side hits a removal sends to the blockers in the four cells around it:
// blockers that never match are worn down by clearing the pieces next to them.

#include <initializer_list>
#include <vector>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"

namespace crumble {
namespace {

bool IsCoconut(const Item& piece) {
    return piece.IsCoconut();
}
bool IsStone(const Item& piece) {
    return piece.IsStone();
}
bool IsMoveStaticStone(const Item& piece) {
    return piece.IsMoveStaticStone();
}
bool IsCake(const Item& piece) {
    return piece.IsCake();
}
bool IsChocolate(const Item& piece) {
    return piece.IsChocolate();
}
// Tests the cell rather than the piece: an oil object of type None counts as no oil.
bool IsOiled(const Item& piece) {
    return piece.node && piece.node->oil && piece.node->oil->type != OilType::None;
}
bool IsFactoryOrFireflyBox(const Item& piece) {
    return piece.IsFactory() || piece.IsFireflyBox();
}

// Works on a finished list, so every target is chosen before the first Destroy can change the
// board.
void SideHit(const std::vector<Item*>& pieces) {
    for (Item* piece : pieces) piece->Destroy(false, true);
}

}  // namespace

// Looks at top, bottom, right, left in that order; leftFirst swaps the last two. The result holds
// at most four pieces and is empty when the item has no cell. Missing neighbours and empty cells
// are skipped before the test runs, so a test may rely on a real piece.
std::vector<Item*> Board::NeighborPieces(const Item& item, NeighborTest test,
                                         bool leftFirst) const {
    std::vector<Item*> found;
    const Node* cell = item.node.get();
    if (!cell) return found;
    const Node* right = cell->RightNeighbor();
    const Node* left = cell->leftNeighbor();
    for (const Node* around :
         std::initializer_list<const Node*>{cell->TopNeighbor(), cell->BottomNeighbor(),
                                            leftFirst ? left : right, leftFirst ? right : left}) {
        Item* piece = around ? around->item.get() : nullptr;
        if (piece && test(*piece)) found.push_back(piece);
    }
    return found;
}

// Nothing is sent while cakeWaitForDestroyIndex differs from -1, nor from the listed kinds, so a
// blocker's own removal does not pass the hit on through here. Each call below gathers the
// neighbours anew and therefore sees what the previous one left.
void Board::DestoryNeighborItems(Item* item) {
    if (!item || cakeWaitForDestroyIndex != -1) return;
    if (item->IsCake() || item->IsStone() || item->IsChocolate() || item->IsCoconut() ||
        item->IsCollectable() || item->IsMoveStaticStone())
        return;
    DestoryCoconut(*item);
    DestroyStone(*item);
    DestroyMoveStaticStone(*item);
    DestroyCakePart(*item);
}

void Board::DestoryCoconut(Item& item) {
    if (item.IsCoconut() || item.IsStone()) return;
    SideHit(NeighborPieces(item, IsCoconut));
}

void Board::DestroyStone(Item& item) {
    if (item.IsStone()) return;
    SideHit(NeighborPieces(item, IsStone));
}

void Board::DestroyMoveStaticStone(Item& item) {
    if (item.IsMoveStaticStone()) return;
    SideHit(NeighborPieces(item, IsMoveStaticStone));
}

// The index is read again here because the hits sent before this step may have changed it, and a
// direct call needs the same guard.
void Board::DestroyCakePart(Item& item) {
    if (item.IsCake() || cakeWaitForDestroyIndex != -1) return;
    SideHit(NeighborPieces(item, IsCake));
}

// Unlike DestoryNeighborItems, this lets a collectable through, so one can still wear down oil and
// chocolate beside it.
void Board::DestroyNeighborOilChocolate(Item* item) {
    if (!item || cakeWaitForDestroyIndex != -1) return;
    if (item->IsCake() || item->IsStone() || item->IsChocolate() || item->IsCoconut() ||
        item->IsMoveStaticStone())
        return;
    DestroyOil(*item);
    DestoryChocolate(*item);
}

void Board::DestroyOil(Item& item) {
    // A source whose own cell holds an oil object sends no oil hit, whatever that object's type.
    if (item.node && item.node->oil) return;
    SideHit(NeighborPieces(item, IsOiled));
}

void Board::DestoryChocolate(Item& item) {
    if (item.IsChocolate() || item.IsStone() || item.IsCoconut()) return;
    for (Item* piece : NeighborPieces(item, IsChocolate)) {
        // Set only when a chocolate neighbour is actually found, and before Destroy, so code run
        // by that call already sees the flag.
        destroyedChocolate = true;
        piece->Destroy(false, true);
    }
}

// These blockers receive OnHit instead of Destroy, with the left neighbour before the right. A
// factory is not among the excluded sources, so it can hit another one beside it.
void Board::HitNeighborItems(Item* item) {
    if (!item || item->IsStone() || item->IsCake() || item->IsFireflyBox()) return;
    for (Item* piece : NeighborPieces(*item, IsFactoryOrFireflyBox, true)) piece->OnHit();
}

}  // namespace crumble
