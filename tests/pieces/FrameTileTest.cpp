/*
 * Builds small boards from text pictures and checks the outline that a cell's tile draws around
 * the playable region. The table-driven test reads the names of the tile's child objects and
 * compares them, order included, with the row's list. A second fixture then checks where one such
 * child sits and at which sorting order it draws. Both rely on the build having placed the frame
 * already, so no frame is run in between.
 */
#include <string>
#include <vector>

#include "pieces/BoardFixture.h"
#include "pieces/Tile.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {
namespace {

// The frame pieces a cell's tile placed, by name, in the order it placed them.
std::vector<std::string> FramePieces(const Node& cell) {
    std::vector<std::string> names;
    // Child order is the placing order, so the comparison in the test also fails when the right
    // pieces come in another order.
    for (const Transform* child : cell.tile->transform().children())
        names.push_back(child->gameObject().name());
    return names;
}

struct FrameCase {
    const char* name;
    std::vector<std::string> picture;
    int i;
    int j;
    std::vector<std::string> pieces;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameTileTest : public test::BoardFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTileTest, OutlinesThePlayableRegion) {
    const FrameCase& c = GetParam();
    Build(c.picture);
    EXPECT_EQ(FramePieces(Cell(c.i, c.j)), c.pieces);
}

// A dot is a hole. Row i counts from the top and column j from the left, so the ring's hole is (1,
// 1) and the foot of the L is row 2.
const std::vector<std::string> kRing = {"1 2 1", "3 . 3", "1 2 1"};
const std::vector<std::string> kEll = {"1 . .", "2 . .", "1 2 1"};

// In the InnerCornerOfAnL case, cell (2, 1) has a hole straight above and a filled cell up and to
// the left. Its first piece is therefore map_bar_inner_3, where the middle of a plain row has
// map_bar_line_1. The names returned at the end become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FrameTileTest,
    ::testing::Values(
        FrameCase{"SingleCellGetsFourCorners",
                  {"1"},
                  0,
                  0,
                  {"map_bar_outer_0", "map_bar_outer_1", "map_bar_outer_3", "map_bar_outer_2"}},
        FrameCase{"MiddleOfARowGetsStraightBars",
                  {"1 2 1"},
                  0,
                  1,
                  {"map_bar_line_1", "map_bar_line_1", "map_bar_line_3", "map_bar_line_3"}},
        FrameCase{"EndOfARowGetsACornerOutside",
                  {"1 2 1"},
                  0,
                  0,
                  {"map_bar_outer_0", "map_bar_line_1", "map_bar_outer_3", "map_bar_line_3"}},
        FrameCase{"MiddleOfAColumnGetsSideBars",
                  {"1", "2", "1"},
                  1,
                  0,
                  {"map_bar_line_0", "map_bar_line_0", "map_bar_line_2", "map_bar_line_2"}},
        FrameCase{"TopOfAColumn",
                  {"1", "2", "1"},
                  0,
                  0,
                  {"map_bar_outer_0", "map_bar_outer_1", "map_bar_line_0", "map_bar_line_2"}},
        FrameCase{"HoleCellDrawsNothing", kRing, 1, 1, {}},
        // The hole's corners are closed by the cells diagonal to them, not by this one.
        FrameCase{"CellBesideAHoleLeavesItsCornersToItsNeighbours",
                  kRing,
                  1,
                  0,
                  {"map_bar_line_0", "map_bar_line_0"}},
        FrameCase{
            "RingCorner", kRing, 0, 0, {"map_bar_outer_0", "map_bar_line_1", "map_bar_line_0"}},
        FrameCase{"CellAboveAHoleGetsTwoInnerCorners",
                  kRing,
                  0,
                  1,
                  {"map_bar_line_1", "map_bar_line_1", "map_bar_inner_0", "map_bar_inner_1"}},
        FrameCase{"InnerCornerOfAnL",
                  kEll,
                  2,
                  1,
                  {"map_bar_inner_3", "map_bar_line_1", "map_bar_line_3", "map_bar_line_3"}}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.name); });

class FramePlacementTest : public test::BoardFixture {};

TEST_F(FramePlacementTest, PiecesSitAtTheirFixedOffsetsAndDrawUnderThePieces) {
    Build({"1"});
    const Node& cell = Cell(0, 0);
    // Child 0 of a lone cell is map_bar_outer_0, the upper left corner, which is why x is negative
    // and y positive below.
    const Transform* corner = cell.tile->transform().GetChild(0);
    const Vector3 offset = corner->position() - cell.transform().position();
    EXPECT_FLOAT_EQ(offset.x, -Tile::outBarPosition);
    EXPECT_FLOAT_EQ(offset.y, Tile::outBarPosition);
    EXPECT_EQ(corner->gameObject().GetComponent<SpriteRenderer>()->sortingOrder(), 0);
}

}  // namespace
}  // namespace crumble
