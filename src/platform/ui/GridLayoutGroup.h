#pragma once

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace crumble {

// Children in cells of one size, `spacing` apart, filled from a start corner
// along rows (Horizontal) or columns (Vertical). The number of columns (or
// rows) is fixed by the constraint, or as many as fit the width (height).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) {
        cellSize_ = size;
        MarkLayoutChanged();
    }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) {
        spacing_ = spacing;
        MarkLayoutChanged();
    }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) {
        startCorner_ = corner;
        MarkLayoutChanged();
    }
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis) {
        startAxis_ = axis;
        MarkLayoutChanged();
    }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) {
        constraint_ = constraint;
        MarkLayoutChanged();
    }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) {
        constraintCount_ = count < 1 ? 1 : count;
        MarkLayoutChanged();
    }

    Sizes CalculateLayoutInput(int axis) override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    // Columns and rows for `count` children in the current rectangle.
    void CellCounts(int count, int& columns, int& rows);
    void SetCells(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace crumble
