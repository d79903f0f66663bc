// Which pieces form a group, which group kind wins where shapes overlap,
// where a group's special piece is made, and what a cleared group counts for.
#include <algorithm>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/core/Transform.h"
#include "platform/time/Clock.h"
#include "ui/ingame/UIBottom.h"

namespace crumble {
namespace {

// A group's combine piece and the kind it is to become; a null piece when
// the group has no cell for it.
struct CombineChoice {
    Item* piece = nullptr;
    ItemType next = ItemType::None;
};

bool LandedSince(const Board::Group& group, double seconds) {
    const double now = Time::realtimeSinceStartup();
    return std::any_of(group.begin(), group.end(), [&](const Ref<Item>& piece) {
        return piece && now - piece->lastDropOverTime < seconds;
    });
}

// The piece the player swapped in carries its kind already; the first such
// piece leads the group.
Item* PieceWithNext(const Board::Group& group) {
    for (const Ref<Item>& piece : group)
        if (piece && piece->Next() != ItemType::None) return piece.get();
    return nullptr;
}

Vector3 PositionOf(const Item& piece) {
    return piece.transform().position();
}

CombineChoice MiddleRainbow(const Board&, const Board::Group& group) {
    return {group[(group.size() - 1) / 2].get(), ItemType::CookieRainbow};
}

CombineChoice CrossingBomb(const Board& board, const Board::Group& group) {
    const Node* center = board.GetBombCombineCenter(group);
    Item* piece = center ? center->item.get() : nullptr;
    if (!piece) return {};
    return {piece, piece->GetBombBreaker(piece->type)};
}

// The piece that landed last makes the breaker: a horizontal line a column
// breaker, a vertical one a row breaker.
CombineChoice LastLandedBreaker(const Board&, const Board::Group& group) {
    Item* latest = group.front().get();
    for (const Ref<Item>& piece : group)
        if (piece && (!latest || piece->lastDropOverTime > latest->lastDropOverTime))
            latest = piece.get();
    if (!latest || group.size() < 2 || !group[1]) return {latest, ItemType::None};
    const Vector3 d = PositionOf(*group[0]) - PositionOf(*group[1]);
    return {latest, latest->GetColRowBreaker(latest->type, Vector3(d.y, d.x, 0))};
}

}  // namespace

void Board::MatchGroups::Clear() {
    rainbow.clear();
    bomb.clear();
    colRow.clear();
    normal.clear();
}

// --- the scan ------------------------------------------------------------------------

void Board::SetItemsToBeCombine(const Group& items) {
    for (const Ref<Item>& piece : items)
        if (piece) piece->toBeCombine = true;
}

void Board::ScanGroups(MatchGroups& groups, double freshLanding) {
    // The cells reuse their result lists, so every kept group is a copy.
    const auto keep = [this](GroupList& into, const Node::ItemList* found) {
        if (!found || found->empty()) return;
        into.push_back(*found);
        SetItemsToBeCombine(into.back());
    };
    for (const Ref<Node>& cell : nodes) {
        if (!cell || !cell->CanGoToMatching()) continue;
        const Node::ItemList* five = cell->GetMatchesSame();
        if (five && freshLanding > 0 && LandedSince(*five, freshLanding)) continue;
        keep(groups.rainbow, five);
    }
    for (const Ref<Node>& cell : nodes)
        if (cell && cell->CanGoToMatching()) keep(groups.bomb, &cell->GetMatchesBomb());
    for (const Ref<Node>& cell : nodes)
        if (cell && cell->CanGoToMatching()) keep(groups.colRow, cell->GetMatchesColRow());
    for (const Ref<Node>& cell : nodes) {
        if (!cell || !cell->CanGoToMatching()) continue;
        const Node::ItemList* line = cell->GetMatchesNormal();
        if (!line || line->size() < 3) continue;
        groups.normal.push_back(*line);
        for (const Ref<Item>& piece : groups.normal.back())
            if (piece) piece->toBeDestroy = true;
    }
}

// --- the group resolutions ---------------------------------------------------------------

namespace {

using CombineRule = CombineChoice (*)(const Board&, const Board::Group&);

void DestroyCombineGroup(Board& board, const Board::Group& group, bool addChargePoint,
                         CombineRule rule) {
    if (group.empty()) return;
    board.FootclothProgressInFindMatches(group);
    Item* combine = PieceWithNext(group);
    if (!combine) {
        const CombineChoice choice = rule(board, group);
        combine = choice.piece;
        if (combine && choice.next != ItemType::None) combine->SetNext(choice.next);
    }
    const Item* positioned = combine ? combine : group.front().get();
    const Vector3 combinePos = positioned ? PositionOf(*positioned) : Vector3::zero();
    const Ref<Item> carrier = combine;
    for (const Ref<Item>& piece : group) {
        if (!piece) continue;
        piece->DestroyByCombine(combinePos, false);
        // The piece that becomes the group's special piece is never armed for
        // a second blast: an armed bomb would come back as itself and the new
        // special piece would be lost.
        if (piece && piece != carrier) piece->SetToSecondBomb();
    }
    board.GiftboxCounterDown(combinePos);
    const int n = static_cast<int>(group.size());
    board.AddScore(n * n);
    if (addChargePoint) board.AddChargePoint(n * n, combinePos);
}

}  // namespace

void Board::DestroyMatchesListSame(const GroupList& listlistMatchedRainbow, bool addChargePoint) {
    for (const Group& group : listlistMatchedRainbow)
        DestroyCombineGroup(*this, group, addChargePoint, MiddleRainbow);
}

void Board::DestroyMatchesListBomb(const GroupList& listlistMatchedBomb, bool addChargePoint) {
    for (const Group& group : listlistMatchedBomb)
        DestroyCombineGroup(*this, group, addChargePoint, CrossingBomb);
}

void Board::DestroyMatchesListColRow(const GroupList& listlistMatchedColRow, bool addChargePoint) {
    for (const Group& group : listlistMatchedColRow)
        DestroyCombineGroup(*this, group, addChargePoint, LastLandedBreaker);
}

void Board::DestroyMatchesListNormal(const GroupList& listlistMatchedNormal) {
    for (const Group& group : listlistMatchedNormal) {
        FootclothProgressInFindMatches(group);
        for (const Ref<Item>& piece : group) {
            if (piece && piece->IsBombBreaker()) piece->SetToSecondBomb();
            if (piece) piece->Destroy(false, true);
        }
        const int n = static_cast<int>(group.size());
        AddScore(n * n);
    }
}

void Board::DestroyGroups(const MatchGroups& groups, bool addChargePoint) {
    DestroyMatchesListSame(groups.rainbow, addChargePoint);
    DestroyMatchesListBomb(groups.bomb, addChargePoint);
    DestroyMatchesListColRow(groups.colRow, addChargePoint);
    DestroyMatchesListNormal(groups.normal);
}

// --- where a crossing makes its bomb -----------------------------------------------------------

Node* Board::GetBombCombineCenter(const Group& listNode) const {
    // Counts per row and per column, in the order of first appearance.
    std::vector<std::pair<int, int>> rows;
    std::vector<std::pair<int, int>> columns;
    const auto count = [](std::vector<std::pair<int, int>>& counts, int key) {
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [key](const auto& entry) { return entry.first == key; });
        if (found == counts.end())
            counts.emplace_back(key, 1);
        else
            ++found->second;
    };
    for (const Ref<Item>& piece : listNode) {
        if (!piece || !piece->node) continue;
        count(rows, piece->node->i);
        count(columns, piece->node->j);
    }
    const auto first = [](const std::vector<std::pair<int, int>>& counts) {
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [](const auto& entry) { return entry.second >= 2; });
        return found == counts.end() ? -1 : found->first;
    };
    const int row = first(rows);
    const int column = first(columns);
    if (row < 0 || column < 0) return nullptr;
    return GetNode(row, column);
}

// --- carpet and score -------------------------------------------------------------------------

void Board::FootclothProgressInFindMatches(const Group& list) {
    const auto carpeted = [](const Ref<Item>& piece) {
        return piece && piece->node && piece->node->footcloth;
    };
    if (std::none_of(list.begin(), list.end(), carpeted)) return;
    // Laid before the group's pieces go, whatever lies on the cells.
    for (const Ref<Item>& piece : list)
        if (piece && piece->node && !piece->node->footcloth) piece->node->LayFootcloth();
}

void Board::AddScore(int addAmount) {
    score += addAmount;
    if (bottomUI && targetScore > 0)
        bottomUI->SetPercent(static_cast<float>(score) / static_cast<float>(targetScore));
}

// --- the level's result, as the end of a turn reads it
// --------------------------------------------

bool Board::IsLevelComplete() const {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return false;
    return std::none_of(level->gameTargetData.begin(), level->gameTargetData.end(),
                        [](const auto& target) { return target && target->amount > 0; });
}

std::vector<Item*> Board::CheckTimebombTimeOver() const {
    std::vector<Item*> expired;
    for (const Ref<Node>& cell : nodes)
        if (cell && cell->item && cell->item->IsTimebomb() && cell->item->timebombNumber <= 0)
            expired.push_back(cell->item.get());
    return expired;
}

}  // namespace crumble
