// The second gravity path: a fall along a stored route, with the cell queries
// that would plan it. The board's own refill never takes it.

#include <string>
#include <vector>

#include "pieces/FallingFixture.h"

namespace crumble {
namespace {

class FallingRouteTest : public test::FallingFixture {};

TEST_F(FallingRouteTest, CellsTellWhetherPiecesCanPassEnterOrLeave) {
    // Spawner cells are given by index, row by row from the top left, so 0 is (0, 0). The stone at
    // (0, 1) and the hole at (2, 0) supply the blocked cases.
    Lay({"_ s1 _", "_ _ 2", ". _ _"}, test::Spawners({0}));
    EXPECT_TRUE(Cell(0, 0).CanGoThrough());
    EXPECT_FALSE(Cell(2, 0).CanGoThrough());  // a hole
    EXPECT_TRUE(Cell(0, 0).IsSpawner());
    EXPECT_FALSE(Cell(0, 2).IsSpawner());
    EXPECT_FALSE(Cell(0, 2).CanMove());  // the cell below holds a piece
    EXPECT_TRUE(Cell(1, 1).CanMove());
    EXPECT_FALSE(Cell(1, 0).CanMove());  // a hole below
    EXPECT_FALSE(Cell(2, 2).CanMove());  // the bottom row
    EXPECT_TRUE(Cell(1, 0).CanGenerateNewItem());
    EXPECT_FALSE(Cell(1, 1).CanGenerateNewItem());  // a stone above
    EXPECT_TRUE(Cell(2, 2).CanGenerateNewItem());   // a movable piece above does not block
    EXPECT_FALSE(Cell(2, 0).CanGenerateNewItem());  // cannot hold a piece
}

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    test::Place cell;
    std::vector<test::Place> route;  // the cells passed, then the source; empty: none
};

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class SourceRouteTest : public test::FallingFixture,
                        public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SourceRouteTest, FindsTheSourceUpTheRouteItPlans) {
    const RouteCase& c = GetParam();
    Lay(c.rows);
    const Node& cell = Cell(c.cell.first, c.cell.second);
    // The route ends at the source, so its last entry is the expected node; an empty route means
    // that no source is found.
    const Node* expected =
        c.route.empty() ? nullptr : &Cell(c.route.back().first, c.route.back().second);
    EXPECT_EQ(cell.GetSourceNode(), expected);
    // The planned path starts with the cell's own position, so a cell without a source still gives
    // a path of one point.
    std::vector<Vector3> path{At(c.cell)};
    for (const test::Place& p : c.route) path.push_back(At(p));
    EXPECT_EQ(cell.GetMovePath(), path);
}

// In the up-left case both upper corners hold a piece, so the result shows the order of the search
// and not just what is reachable.
INSTANTIATE_TEST_SUITE_P(
    Routes, SourceRouteTest,
    ::testing::Values(
        RouteCase{"StraightUpThroughEmptyCells", {"1 _", "_ _", "_ _"}, {2, 0}, {{1, 0}, {0, 0}}},
        RouteCase{"UpRightPastAStone", {"s1 2", "_ _"}, {1, 0}, {{0, 1}}},
        RouteCase{"UpLeftBeforeUpRight", {"1 s1 2", "_ _ _"}, {1, 1}, {{0, 0}}},
        RouteCase{"NothingAbove", {"s1 s1", "_ _"}, {1, 0}, {}}),
    [](const ::testing::TestParamInfo<RouteCase>& param) { return std::string(param.param.name); });

TEST_F(FallingRouteTest, TheSpawnerSearchGoesUpThenUpLeftThenUpRight) {
    // With two columns, index 1 is cell (0, 1). From (1, 0) it is found diagonally, but from (0,
    // 0) it is not, as the search does not go sideways.
    Lay({"_ _", "_ _"}, test::Spawners({1}));
    EXPECT_EQ(Cell(1, 0).GetSpawnerNode(), &Cell(0, 1));
    EXPECT_EQ(Cell(0, 1).GetSpawnerNode(), &Cell(0, 1));
    EXPECT_EQ(Cell(0, 0).GetSpawnerNode(), nullptr);
}

TEST_F(FallingRouteTest, APieceOnItsCellDoesNotDrop) {
    Lay({"1", "_"});
    Item& piece = *Piece(0, 0);
    piece.Drop();
    EXPECT_FALSE(piece.dropping);
    EXPECT_EQ(board().DroppingItem(), 0);
}

TEST_F(FallingRouteTest, APieceAwayFromItsCellDropsUntilTheDropCompletes) {
    Lay({"1", "_"});
    Item& piece = *Piece(0, 0);
    // Raised by one cell, the piece no longer stands where its cell is, which is what lets the
    // drop start.
    piece.transform().SetPosition(At({0, 0}) + Vector3{0, board().nodeSize, 0});
    // A non-zero value, so that the reset to zero on completion can be seen.
    piece.spawnPoint = {1, 2, 0};
    piece.Drop();
    EXPECT_TRUE(piece.dropping);
    EXPECT_EQ(board().DroppingItem(), 1);
    // Called directly with no frame run in between, so the checks below see the effect of the
    // completion alone.
    piece.OnCompleteDrop();
    EXPECT_FALSE(piece.dropping);
    EXPECT_EQ(board().DroppingItem(), 0);
    EXPECT_EQ(piece.spawnPoint, Vector3::zero());
    EXPECT_TRUE(piece.dropPath.empty());
}

TEST_F(FallingRouteTest, AStoredRouteIsPaddedUpToThePiece) {
    Lay({"1", "_", "_"});
    Item& piece = *Piece(0, 0);
    // The route starts two cells below the piece. Drop must put the points for rows 0 and 1 in
    // front of these two, making four, so that the piece does not jump to the start of its route.
    piece.dropPath = {At({2, 0}), At({2, 0}) - Vector3{0, board().nodeSize, 0}};
    piece.Drop();
    EXPECT_TRUE(piece.dropping);
    EXPECT_EQ(board().DroppingItem(), 1);
    // Stops the test here if the size is wrong, before the path is indexed.
    ASSERT_EQ(piece.dropPath.size(), 4u);
    EXPECT_FLOAT_EQ(piece.dropPath[0].y, At({0, 0}).y);
    EXPECT_FLOAT_EQ(piece.dropPath[1].y, At({1, 0}).y);
    piece.ResetDropping();
    EXPECT_FALSE(piece.dropping);
}

}  // namespace
}  // namespace crumble
