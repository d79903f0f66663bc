#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/TurnFixture.h"

namespace crumble::test {
namespace {

using Road = std::vector<LevelLoader::Cell>;

// No line of three anywhere, before or after any road step below.
const std::vector<std::string> kStill = {"1 2 3", "4 5 6", "2 3 1"};

class RoadTest : public TurnFixture {
protected:
    Board& BuildWithRoads(const std::vector<std::string>& rows, std::vector<Road> roads) {
        return Build(rows, 6, [&](LevelLoader& model) { model.roadData = roads; });
    }
    Item* At(const Road& road, std::size_t k) {
        return Piece(static_cast<int>(road[k].x), static_cast<int>(road[k].y));
    }
    std::vector<Item*> PiecesOn(const Road& road) {
        std::vector<Item*> pieces;
        for (std::size_t k = 0; k < road.size(); ++k) pieces.push_back(At(road, k));
        return pieces;
    }
    void Step() { board().StartRoutine(board().RoadMove()); }
    static Vector3 Position(const Item* piece) { return piece->transform().position(); }
    static bool Near(Vector3 a, Vector3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    }
};

// Every piece moves one cell towards the first; the first wraps to the last,
// and each ends at its new cell's place once the tweens are done.
TEST_F(RoadTest, EveryPieceMovesOneCellTowardsTheFirstAndTheFirstWraps) {
    const Road road = {{0, 0}, {0, 1}, {0, 2}};
    BuildWithRoads(kStill, {road});
    const std::vector<Item*> before = PiecesOn(road);
    Step();
    EXPECT_EQ(PiecesOn(road), (std::vector<Item*>{before[1], before[2], before[0]}));
    for (std::size_t k = 0; k < road.size(); ++k) EXPECT_EQ(At(road, k)->node.get(), &Cell(0, k));
    EXPECT_EQ(board().roadMoveItemCount, 3);
    Frames(40);
    EXPECT_EQ(board().roadMoveItemCount, 0);
    for (std::size_t k = 0; k < road.size(); ++k)
        EXPECT_TRUE(Near(Position(At(road, k)), Cell(0, k).transform().position())) << k;
}

struct OpenEnd {
    const char* name;
    Road road;
    Vector3 beyond;  // from the last cell's piece, in board units
};

void PrintTo(const OpenEnd& c, std::ostream* out) {
    *out << c.name;
}

class RoadOpenEndTest : public RoadTest, public ::testing::WithParamInterface<OpenEnd> {};

// An open road first puts its head one cell beyond its end, continuing the
// road's last step (row 0 is the top), then slides it in.
TEST_P(RoadOpenEndTest, TheHeadStartsOneCellBeyondTheLastCell) {
    const OpenEnd& c = GetParam();
    BuildWithRoads(kStill, {c.road});
    Item* head = At(c.road, 0);
    const Vector3 last = Position(At(c.road, c.road.size() - 1));
    Step();
    EXPECT_TRUE(Near(Position(head), last + c.beyond))
        << Position(head).x << ", " << Position(head).y;
    Frames(40);
    EXPECT_TRUE(Near(Position(head), last));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoadOpenEndTest,
    ::testing::Values(OpenEnd{"Rightwards", {{0, 0}, {0, 1}, {0, 2}}, {2, 0, 0}},
                      OpenEnd{"Leftwards", {{1, 2}, {1, 1}, {1, 0}}, {-2, 0, 0}},
                      OpenEnd{"Upwards", {{2, 1}, {1, 1}, {0, 1}}, {0, 2, 0}},
                      OpenEnd{"Downwards", {{0, 2}, {1, 2}, {2, 2}}, {0, -2, 0}}),
    [](const ::testing::TestParamInfo<OpenEnd>& param) { return std::string(param.param.name); });

// Ends within one row and one column of each other, diagonals included, close
// a loop: the head goes straight to the last cell.
TEST_F(RoadTest, AClosedLoopMovesItsHeadStraightToTheLastCell) {
    for (const Road& road : {Road{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, Road{{0, 0}, {0, 1}, {1, 1}}}) {
        BuildWithRoads(kStill, {road});
        Item* head = At(road, 0);
        const Vector3 from = Position(head);
        Step();
        EXPECT_TRUE(Near(Position(head), from)) << road.size() << " cells";
        EXPECT_EQ(At(road, road.size() - 1), head);
    }
}

// A road step is due once per move, and only when every road can step: an
// empty or immovable cell stops them all, the flag spent all the same.
TEST_F(RoadTest, ARoadStepIsDueOncePerMoveAndOnlyWhenEveryRoadCanStep) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool due;
    };
    const std::vector<Case> cases = {
        {"every cell holds a movable piece", kStill, true},
        {"a cell of the other road is empty", {"1 2 3", "4 5 6", "2 3 _"}, false},
        {"a cell holds a stone", {"1 2 3", "4 5 6", "2 3 s2"}, false},
        {"a cell is locked", {"1 2 3", "4 5 6", "2 3 1/l1"}, false},
    };
    for (const Case& c : cases) {
        BuildWithRoads(c.rows, {{{0, 0}, {0, 1}}, {{2, 1}, {2, 2}}});
        EXPECT_FALSE(board().CanRoadMove()) << c.name << ": no move yet";
        board().canRoadMove = true;
        EXPECT_EQ(board().CanRoadMove(), c.due) << c.name;
        EXPECT_FALSE(board().canRoadMove) << c.name;
        EXPECT_FALSE(board().CanRoadMove()) << c.name << ": asked again";
    }
}

TEST_F(RoadTest, ALevelWithoutRoadsHasNoRoadStep) {
    Build(kStill);
    board().canRoadMove = true;
    EXPECT_FALSE(board().CheckRoadMove());
    EXPECT_FALSE(board().CanRoadMove());
    EXPECT_FALSE(board().WaitForRoadMove());
}

TEST_F(RoadTest, ABusyRoadPieceHoldsTheStep) {
    const Road road = {{0, 0}, {0, 1}};
    BuildWithRoads(kStill, {road});
    EXPECT_FALSE(board().WaitForRoadMove());
    At(road, 1)->swapping = true;
    EXPECT_TRUE(board().WaitForRoadMove());
    At(road, 1)->swapping = false;
    At(road, 0)->destroying = true;
    EXPECT_TRUE(board().WaitForRoadMove());
}

// At the end of a turn a move's road step locks the road's pieces (they cannot
// be dragged meanwhile), moves them, and the turn lets go of them.
TEST_F(RoadTest, TheEndOfAMovesTurnStepsTheRoadsOnce) {
    const Road road = {{1, 0}, {1, 1}, {1, 2}};
    BuildWithRoads(kStill, {road});
    const std::vector<Item*> before = PiecesOn(road);
    board().canRoadMove = true;
    board().FindMatches();
    ASSERT_NE(FramesUntil([&] { return !board().roadMoveItemList.empty(); }), -1);
    EXPECT_EQ(board().roadMoveItemList.size(), 3u);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(PiecesOn(road), (std::vector<Item*>{before[1], before[2], before[0]}));
    EXPECT_TRUE(board().roadMoveItemList.empty());
    EXPECT_FALSE(board().swapLock);
    // The next turn without a move leaves the road alone.
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(PiecesOn(road), (std::vector<Item*>{before[1], before[2], before[0]}));
}

}  // namespace
}  // namespace crumble::test
