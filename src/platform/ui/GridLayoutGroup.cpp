/*
 * Lays children out in equal cells, one axis per call. CalculateLayoutInput reports how much room
 * the grid wants; SetCells then works out the grid for the rectangle it really got and writes only
 * the asked axis of each child. In Flexible mode the wanted height follows from the current width,
 * so the width has to be settled before the vertical sizes are asked for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

// Lines needed for `count` children: 7 at 3 per line take 3.
int CeilDiv(int count, int per) {
    return per <= 0 ? count : (count + per - 1) / per;
}

// How many cells fit in `space` (always at least one).
int Fitting(float space, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    // The last cell has no gap after it, so one gap is added to the space: 320 wide with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a cell
    // that just fits.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

LayoutGroup::Sizes GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(LayoutChildren().size());
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    int minCells = 1, preferredCells = 1;
    const bool fixedHere = (axis == 0 && constraint_ == Constraint::FixedColumnCount) ||
                           (axis == 1 && constraint_ == Constraint::FixedRowCount);
    if (fixedHere) {
        minCells = preferredCells = constraintCount_;
    } else if (constraint_ != Constraint::Flexible) {
        minCells = preferredCells = CeilDiv(count, constraintCount_);
    } else if (axis == 0) {
        // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum stays
        // at one.
        preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    } else {
        // Height depends on how many columns the present width holds: 7 children with 3 across
        // need 4 - 1 = 3 rows.
        const Rect r = rectTransform().rect();
        const int across = Fitting(r.width - PaddingAlong(0), cellSize_.x, spacing_.x);
        minCells = preferredCells = CeilDiv(count, across);
    }
    auto extent = [&](int cells) {
        // Each cell brings a gap and the one too many is taken off: 3 cells of 100 with gaps of 10
        // make 330 - 10 = 320, plus padding.
        return PaddingAlong(axis) + (cell + gap) * static_cast<float>(cells) - gap;
    };
    return {extent(minCells), std::max(extent(minCells), extent(preferredCells)), 0};
}

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) {
    const Rect r = rectTransform().rect();
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = CeilDiv(count, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = CeilDiv(count, rows);
    } else {
        // Both counts come from the room alone and can exceed the children; SetCells clamps them.
        columns = Fitting(r.width - PaddingAlong(0), cellSize_.x, spacing_.x);
        rows = Fitting(r.height - PaddingAlong(1), cellSize_.y, spacing_.y);
    }
}

void GridLayoutGroup::SetCells(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = 1, rows = 1;
    CellCounts(count, columns, rows);
    const bool byRows = startAxis_ == StartAxis::Horizontal;
    const int perLine = std::max(1, byRows ? columns : rows);
    int usedColumns = 0, usedRows = 0;
    if (byRows) {
        // Only lines in use count towards the block that gets aligned, so empty cells don't push
        // it off its place. For example, 4 children in 3 fixed columns, filled by columns, make 2
        // rows and use just 2 columns.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const float requiredX = static_cast<float>(usedColumns) * cellSize_.x +
                            static_cast<float>(usedColumns - 1) * spacing_.x;
    const float requiredY =
        static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y;
    const float start = axis == 0 ? StartOffset(0, requiredX) : StartOffset(1, requiredY);
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 3 lands in column 0 of row 1; filled from the right, its column
        // becomes 3 - 1 - 0 = 2.
        int column = byRows ? i % perLine : i / perLine;
        int row = byRows ? i / perLine : i % perLine;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        if (axis == 0) {
            SetChildAlongAxis(child, 0,
                              start + (cellSize_.x + spacing_.x) * static_cast<float>(column),
                              cellSize_.x);
        } else {
            SetChildAlongAxis(child, 1,
                              start + (cellSize_.y + spacing_.y) * static_cast<float>(row),
                              cellSize_.y);
        }
    }
}

}  // namespace crumble
