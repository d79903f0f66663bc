// After a swap that counts, the cell decides which special piece the lines
// through it make and which piece becomes it: the swapped-in piece, unless a
// piece of the group already carries a kind.
#include <algorithm>

#include "board/Board.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/Transform.h"

namespace crumble {
namespace {

// The first piece of the group that already carries a kind, or null.
const Item* FirstWithNext(const Node::ItemList& group) {
    const auto found = std::find_if(group.begin(), group.end(), [](const Ref<Item>& piece) {
        return piece && piece->Next() != ItemType::None;
    });
    return found == group.end() ? nullptr : found->get();
}

// The horizontal or vertical line's breaker: a row of four makes a column
// breaker, a column of four a row breaker.
ItemType LineBreaker(const Item& piece, const Node::ItemList& line) {
    const Node* first = line[0] ? line[0]->node.get() : nullptr;
    const Node* second = line.size() > 1 && line[1] ? line[1]->node.get() : nullptr;
    if (!first || !second) return ItemType::None;
    if (first->i == second->i) return piece.GetColRowBreaker(piece.type, Vector3(0, 1, 0));
    if (first->j == second->j) return piece.GetColRowBreaker(piece.type, Vector3(1, 0, 0));
    return ItemType::None;
}

}  // namespace

void Node::SetCombineType(Vector3 direction) {
    (void)direction;
    Item* piece = item.get();
    if (!piece) return;
    const ItemList* fourFound = GetMatchesColRow();
    const ItemList four = fourFound ? *fourFound : ItemList();
    ItemList group;
    ItemType made = ItemType::None;
    if (const ItemList* five = GetMatchesSame(); five && !five->empty()) {
        group = *five;
        made = ItemType::CookieRainbow;
    } else if (const ItemList& crossing = GetMatchesBomb(); !crossing.empty()) {
        group = crossing;
        made = piece->GetBombBreaker(piece->type);
    } else if (!four.empty()) {
        group = four;
        made = LineBreaker(*piece, four);
    } else {
        return;
    }
    const Item* marked = FirstWithNext(group);
    if (!marked) {
        piece->SetNext(made);
        marked = piece;
    }
    // The group's size squared in charge points flies to the charge meter.
    const int n = static_cast<int>(group.size());
    if (Board* owner = piece->board()) owner->AddChargePoint(n * n, marked->transform().position());
}

}  // namespace crumble
