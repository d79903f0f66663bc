/*
 * Checks where the grid, vertical and horizontal groups put their children and how the size fitter
 * sizes their parent. The tests build children under one content rectangle, set up a group, run a
 * frame and compare positions in top-left coordinates that a helper derives from the transforms. A
 * frame runs between a change and its check, since that is when layout happens. Children start
 * centred on one spot, so a group that does nothing fails.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace crumble {
namespace {

using namespace uitest;

// A child's rectangle in its parent's: left edge from the parent's left, top
// edge from the parent's top (downwards), width, height.
Rect InParent(RectTransform& child) {
    // The child needs a parent that is a RectTransform: the cast throws on another kind of
    // transform.
    auto& parent = dynamic_cast<RectTransform&>(*child.parent());
    const Rect p = parent.rect();
    const Rect r = child.rect();
    const Vector3 at = child.localPosition();
    return {at.x + r.x - p.x, (p.y + p.height) - (at.y + r.y + r.height), r.width, r.height};
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCamera();
        canvas_ = MakeCanvas();
        content_ =
            MakeRect("Content", canvas_->transform(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {460, 400}});
    }

    // Returns the new children alone; a second call adds more beside the earlier ones and repeats
    // the names.
    std::vector<RectTransform*> Children(int count, Vector2 size = {30, 30}) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(MakeRect("Item" + std::to_string(i), *content_,
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size}));
        }
        return children;
    }

    App app_;
    Canvas* canvas_ = nullptr;
    RectTransform* content_ = nullptr;
};

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor alignment;
    // Child 4 opens the second row when there are four columns and the third column when there are
    // two rows.
    Vector2 first, second, fifth;  // left, top of children 0, 1 and 4
};

TEST_F(Layout, GridPlacesCellsFromItsStartCornerAlongItsStartAxis) {
    using Grid = GridLayoutGroup;
    // Cells 100x50, 10x5 apart, padding 5 across and 8 down, in 460x400.
    const GridCase cases[] = {
        {"rows from the top left",
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         Grid::Constraint::FixedColumnCount,
         4,
         TextAnchor::UpperLeft,
         {5, 8},
         {115, 8},
         {5, 63}},
        {"rows from the top right",
         Grid::Corner::UpperRight,
         Grid::StartAxis::Horizontal,
         Grid::Constraint::FixedColumnCount,
         4,
         TextAnchor::UpperLeft,
         {335, 8},
         {225, 8},
         {335, 63}},
        {"rows from the bottom left",
         Grid::Corner::LowerLeft,
         Grid::StartAxis::Horizontal,
         Grid::Constraint::FixedColumnCount,
         4,
         TextAnchor::UpperLeft,
         {5, 63},
         {115, 63},
         {5, 8}},
        {"columns of two rows",
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Vertical,
         Grid::Constraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {5, 8},
         {5, 63},
         {225, 8}},
        {"centred in the rectangle",
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         Grid::Constraint::FixedColumnCount,
         4,
         TextAnchor::MiddleCenter,
         {15, 147.5f},
         {125, 147.5f},
         {15, 202.5f}},
        {"as many columns as fit",
         Grid::Corner::UpperLeft,
         Grid::StartAxis::Horizontal,
         Grid::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {5, 8},
         {115, 8},
         {5, 63}},
    };
    auto* grid = content_->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 5, 8, 8});
    const std::vector<RectTransform*> items = Children(6);
    for (const GridCase& c : cases) {
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        // The flexible case needs no count: 450 of room plus one gap is 460, which at 110 a column
        // holds four.
        if (c.count > 0) grid->SetConstraintCount(c.count);
        grid->SetChildAlignment(c.alignment);
        app_.Frame();
        // Columns are 110 apart and rows 55. From the upper right the first child takes the
        // block's last column, 5 + 3 * 110 = 335, as the block itself stays aligned left. Centred,
        // the 430x105 block leaves 20 and 279 of the 450x384 room, so it starts at 5 + 10 = 15 and
        // 8 + 139.5 = 147.5.
        const Vector2 seen[3] = {{InParent(*items[0]).x, InParent(*items[0]).y},
                                 {InParent(*items[1]).x, InParent(*items[1]).y},
                                 {InParent(*items[4]).x, InParent(*items[4]).y}};
        EXPECT_EQ(seen[0], c.first) << c.name;
        EXPECT_EQ(seen[1], c.second) << c.name;
        EXPECT_EQ(seen[2], c.fifth) << c.name;
        // The children were made at 30x30, so this size comes from the cell.
        EXPECT_EQ(InParent(*items[3]).width, 100) << c.name;
        EXPECT_EQ(InParent(*items[3]).height, 50) << c.name;
    }
}

TEST_F(Layout, AnInactiveChildTakesNoCell) {
    auto* grid = content_->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    const std::vector<RectTransform*> items = Children(3);
    items[0]->gameObject().SetActive(false);
    app_.Frame();
    // The first active child takes the first cell; no gap is left for the inactive one.
    EXPECT_EQ(InParent(*items[1]).x, 0);
    EXPECT_EQ(InParent(*items[2]).x, 100);
}

TEST_F(Layout, AVerticalGroupStacksChildrenByAlignment) {
    content_->SetSizeDelta({300, 300});
    auto* group = content_->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 10, 10});
    group->SetSpacing(4);
    std::vector<RectTransform*> items;
    for (const Vector2 size : {Vector2{100, 30}, Vector2{200, 40}, Vector2{50, 20}}) {
        items.push_back(
            MakeRect("Item", *content_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size}));
    }

    group->SetChildAlignment(TextAnchor::UpperCenter);
    app_.Frame();
    // Widths are centred in 300 - 20 = 280: 10 + (280 - 100) / 2 = 100. A top is the one above
    // plus that child's height and the gap: 10 + 30 + 4 = 44, then 44 + 40 + 4 = 88.
    EXPECT_EQ(InParent(*items[0]), (Rect{100, 10, 100, 30}));
    EXPECT_EQ(InParent(*items[1]), (Rect{50, 44, 200, 40}));
    EXPECT_EQ(InParent(*items[2]), (Rect{125, 88, 50, 20}));

    group->SetChildAlignment(TextAnchor::MiddleRight);
    app_.Frame();
    // 98 units of children and gaps in 280 of room: 91 above them.
    EXPECT_EQ(InParent(*items[0]), (Rect{190, 101, 100, 30}));
    EXPECT_EQ(InParent(*items[2]), (Rect{240, 179, 50, 20}));

    // Controlling and expanding the width makes every child as wide as the room.
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(true);
    app_.Frame();
    // Height and stacking stay as they were: 101 + 30 + 4 = 135.
    EXPECT_EQ(InParent(*items[1]), (Rect{10, 135, 280, 40}));
}

TEST_F(Layout, AHorizontalGroupSharesSpareRoomWhenItExpands) {
    content_->SetSizeDelta({300, 100});
    auto* group = content_->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    const std::vector<RectTransform*> items = Children(3, {50, 40});
    app_.Frame();
    EXPECT_EQ(InParent(*items[1]), (Rect{60, 0, 50, 40}));

    // 300 - 150 - 20 = 130 spare, 43.3 a child: each cell 93.3 wide, child centred left.
    group->SetChildForceExpandWidth(true);
    app_.Frame();
    // A tolerance is used because a third of 130 has no exact float value.
    EXPECT_NEAR(InParent(*items[1]).x, 93.333f + 10, 0.01f);
    EXPECT_NEAR(InParent(*items[2]).x, 2 * (93.333f + 10), 0.01f);
}

TEST_F(Layout, AContentSizeFitterGrowsWithItsGrid) {
    auto* grid = content_->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 5, 8, 8});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    auto* fitter = content_->gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Children(10);
    app_.Frame();
    // Ten children in four columns make three rows with two gaps, 176 in all; thirteen make four
    // rows and 231.
    EXPECT_EQ(content_->rect().height, 8 + 3 * 50 + 2 * 5 + 8);
    EXPECT_EQ(content_->rect().width, 460);  // that axis is not fitted

    Children(3);  // a fourth row
    app_.Frame();
    EXPECT_EQ(content_->rect().height, 8 + 4 * 50 + 3 * 5 + 8);
}

}  // namespace
}  // namespace crumble
