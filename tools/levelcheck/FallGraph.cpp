/*
 * Models where a piece can move in one step as a directed graph over the cells, and answers which
 * cells can be reached. The constructor turns the level's bars into flags on each cell and then
 * links every cell to its portal exits, the cell below and the two diagonals. Reach only follows
 * those links, so all rules about movement sit in Link and Diagonal.
 */
#include "tools/levelcheck/FallGraph.h"

#include <deque>

#include "level/LevelCoordinates.h"

namespace crumble {

FallGraph::FallGraph(const CheckedLevel& level)
    : level_(level),
      bars_(static_cast<std::size_t>(level.cells())),
      next_(static_cast<std::size_t>(level.cells())) {
    // The bars must be read first, because Link consults the flags of neighbouring cells too.
    ReadBars();
    for (int k = 0; k < level.cells(); ++k) Link(k);
}

// Both cells of a bar get a flag, and only when both can hold a piece.
void FallGraph::ReadBars() {
    for (const auto& pair : level_.model().barData) {
        const GridPoint a = CheckedLevel::ToPoint(pair[0]);
        const GridPoint b = CheckedLevel::ToPoint(pair[1]);
        if (!level_.Playable(a) || !level_.Playable(b)) continue;
        Bars& first = bars_[static_cast<std::size_t>(level_.Index(a))];
        Bars& second = bars_[static_cast<std::size_t>(level_.Index(b))];
        // For cells at rows 2 and 3 of one column, the upper gets its bottom flag and the lower
        // its top flag, whichever is listed first.
        if (a.x != b.x) {
            (a.x < b.x ? first.bottom : first.top) = true;
            (a.x < b.x ? second.top : second.bottom) = true;
        } else {
            (a.y < b.y ? first.right : first.left) = true;
            (a.y < b.y ? second.left : second.right) = true;
        }
    }
}

void FallGraph::Link(int index) {
    // Such a cell gets no way out, but a factory can still be the end of another cell's link.
    if (!level_.Playable(index) || level_.KindAt(index) == ItemType::Factory) return;
    const GridPoint cell = level_.CellAt(index);
    std::vector<int>& next = next_[static_cast<std::size_t>(index)];
    const LevelLoader& model = level_.model();
    const auto add = [&](GridPoint to) {
        if (level_.Playable(to)) next.push_back(level_.Index(to));
    };
    if (model.fromOneToMulti) {
        if (const auto* exits = model.dictMultipleFromTo.Find(cell)) {
            for (const GridPoint exit : *exits) add(exit);
        }
    } else if (const Vector2* exit = model.fromToDict.Find(LevelCoordinates::ToCell(cell))) {
        add(CheckedLevel::ToPoint(*exit));
    }
    const GridPoint below{cell.x + 1, cell.y};
    // Testing the lower cell's top is enough, since a bar between the two is flagged on both.
    if (level_.Playable(below) && !BarsAt(below).top) add(below);
    for (const int side : {-1, 1}) {
        const GridPoint aside{cell.x + 1, cell.y + side};
        if (level_.Playable(aside) && Diagonal(cell, aside)) add(aside);
    }
}

// The bars a diagonal fall must get past: the mover's own bottom and side,
// and the target's top and the side it is entered from.
bool FallGraph::Diagonal(GridPoint from, GridPoint to) const {
    const Bars& c = BarsAt(from);
    const Bars& b = BarsAt(to);
    const bool left = to.y < from.y;
    const bool moverSide = left ? c.left : c.right;
    const bool targetSide = left ? b.right : b.left;
    // With a bar under the mover, its side and the target's top must both be open; without one,
    // only bars on both sides block it. A target closed at its top and entry side is blocked
    // either way.
    const bool past = c.bottom ? !moverSide && !b.top : !(moverSide && targetSide);
    return past && !(b.top && targetSide);
}

// A breadth-first search in which playable start cells count as reached; others are ignored.
std::vector<bool> FallGraph::Reach(const std::vector<int>& from) const {
    std::vector<bool> reached(static_cast<std::size_t>(level_.cells()), false);
    std::deque<int> open;
    for (const int k : from) {
        if (!level_.Playable(k) || reached[static_cast<std::size_t>(k)]) continue;
        reached[static_cast<std::size_t>(k)] = true;
        open.push_back(k);
    }
    while (!open.empty()) {
        const int k = open.front();
        open.pop_front();
        for (const int n : Next(k)) {
            if (reached[static_cast<std::size_t>(n)]) continue;
            // Marking a cell when it is queued lets it in only once, so portals that form a loop
            // still come to an end.
            reached[static_cast<std::size_t>(n)] = true;
            open.push_back(n);
        }
    }
    return reached;
}

}  // namespace crumble
