/*
 * Checks how pieces fall on small boards: the cell a fall leads to, when a diagonal slide is
 * allowed, and how the movement looks frame by frame. Tests lay a board, start falls with Fill for
 * the whole board or FillDown for one piece, and then run frames until the board's count of
 * dropping pieces is zero. A piece takes its new cell when the fall begins and its position
 * follows over later frames, so links and positions are checked separately. The last tests cover
 * board states that hold falling pieces still.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "pieces/FallingFixture.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

using test::Place;
using test::Shape;

// --- where a piece goes ---------------------------------------------------------

struct FallCase {
    std::string name;
    std::vector<std::string> rows;
    // Bars and portals added to the level before the build; an empty function adds nothing.
    Shape shape;
    Place from;
    // Equal to the starting cell when the piece is expected to stay.
    Place landsAt;
};

void PrintTo(const FallCase& c, std::ostream* out) {
    *out << c.name;
}

class FallTest : public test::FallingFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, LandsInTheCellTheRulesPick) {
    const FallCase& c = GetParam();
    Lay(c.rows, c.shape);
    // Held by reference because the piece leaves its starting cell, so looking it up there again
    // would not find it.
    const Ref<Item> piece(Piece(c.from.first, c.from.second));
    ASSERT_TRUE(piece);
    board().Fill();
    // A result of -1 means the board never settled; 0 is valid, for the piece that cannot move.
    ASSERT_GE(FramesToSettle(), 0);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->node.get(), &Cell(c.landsAt.first, c.landsAt.second));
    EXPECT_EQ(Piece(c.landsAt.first, c.landsAt.second), piece.get());
    EXPECT_FALSE(piece->dropping);
    EXPECT_FALSE(piece->exitTheFromNode);
    // Only the place on the board is compared; depth is left out.
    EXPECT_EQ(piece->transform().position().xy(), At(c.landsAt).xy());
    // A piece that stays still occupies its starting cell, so that cell is checked for being empty
    // only after a real move.
    if (c.from != c.landsAt) {
        EXPECT_FALSE(Piece(c.from.first, c.from.second));
    }
}

// The cases fix an order of choice: a portal with a free exit first, then the cell below, then
// down-left, then down-right. With several exits, the order of the list decides and not the
// distance: (0, 3) is listed before (0, 2) and wins while it is free. When every exit is taken,
// the piece falls below as if there were no portal.
INSTANTIATE_TEST_SUITE_P(
    Falls, FallTest,
    ::testing::Values(FallCase{"StraightDownOverSeveralCells", {"1", "_", "_"}, {}, {0, 0}, {2, 0}},
                      FallCase{"DiagonalPastAStone", {"1 s1", "s1 _"}, {}, {0, 0}, {1, 1}},
                      FallCase{"BarOnTheCellBelowTurnsItAside",
                               {"1 s1", "_ _"},
                               test::Bar({0, 0}, {1, 0}),
                               {0, 0},
                               {1, 1}},
                      FallCase{
                          "DownLeftBeforeDownRight", {"s1 1 s1", "_ s1 _"}, {}, {0, 1}, {1, 0}},
                      FallCase{"DownRightWhenBarsCloseTheLeftCorner",
                               {"s1 1 s1", "_ s1 _"},
                               test::Both(test::Bar({0, 0}, {0, 1}), test::Bar({1, 0}, {1, 1})),
                               {0, 1},
                               {1, 2}},
                      FallCase{"NoWayDownStays", {"1", "s1"}, {}, {0, 0}, {0, 0}},
                      FallCase{"PortalBeforeTheCellBelow",
                               {"1 s1 _", "_ s1 _"},
                               test::Portal({0, 0}, {0, 2}),
                               {0, 0},
                               {1, 2}},
                      FallCase{"PortalWithItsExitTakenFallsBelow",
                               {"1 s1 2", "_ s1 s1"},
                               test::Portal({0, 0}, {0, 2}),
                               {0, 0},
                               {1, 0}},
                      FallCase{"OneToManyTakesTheFirstListedExit",
                               {"1 s1 _ _", "s1 s1 s1 s1"},
                               test::Portals({0, 0}, {{0, 3}, {0, 2}}),
                               {0, 0},
                               {0, 3}},
                      FallCase{"OneToManySkipsATakenExit",
                               {"1 s1 _ 2", "s1 s1 s1 s1"},
                               test::Portals({0, 0}, {{0, 3}, {0, 2}}),
                               {0, 0},
                               {0, 2}},
                      FallCase{"OneToManyWithEveryExitTakenFallsBelow",
                               {"1 s1 3 2", "_ s1 s1 s1"},
                               test::Portals({0, 0}, {{0, 3}, {0, 2}}),
                               {0, 0},
                               {1, 0}}),
    [](const ::testing::TestParamInfo<FallCase>& param) { return param.param.name; });

// --- the diagonal scan --------------------------------------------------------------

struct ScanCase {
    std::string name;
    std::vector<std::string> rows;
    Shape shape;
    // Whether cell (2, 0) accepts the piece from (1, 1).
    bool letsIn;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
    *out << c.name;
}

class DiagonalScanTest : public test::FallingFixture,
                         public ::testing::WithParamInterface<ScanCase> {};

// The piece at (1, 1) sits on a stone; may it slide down-left into (2, 0)?
TEST_P(DiagonalScanTest, DecidesWhetherAPieceComesDownTheColumnInstead) {
    const ScanCase& c = GetParam();
    Lay(c.rows, c.shape);
    // The cell's answer and the piece's own choice must agree. With stones at (2, 1) and (2, 2),
    // down-left is the only way out, so a refusal leaves the piece no next cell.
    EXPECT_EQ(Cell(2, 0).CanFillDown(Cell(1, 1)), c.letsIn);
    EXPECT_EQ(Piece(1, 1)->GetNextNodeContainer(), c.letsIn ? &Cell(2, 0) : nullptr);
}

// The scan climbs from (2, 0) through (1, 0) to (0, 0). A movable piece found there will come
// straight down, so the slide is refused; a stone, hole, lock, oil or bar cuts the column off and
// lets the slide in. At a portal exit the scan goes on from the entrance: the piece at (0, 2)
// refuses the slide in one case. In the loop case the portals lead from (0, 0) to (0, 2) and back
// to (2, 0), so the scan has to notice that and stop.
INSTANTIATE_TEST_SUITE_P(
    Scans, DiagonalScanTest,
    ::testing::Values(
        ScanCase{"MovablePieceAboveRefuses", {"2 _ _", "_ 1 _", "_ s1 s1"}, {}, false},
        ScanCase{"EmptyColumnToTheTopLetsIn", {"_ _ _", "_ 1 _", "_ s1 s1"}, {}, true},
        ScanCase{"StoneAboveLetsIn", {"s2 _ _", "_ 1 _", "_ s1 s1"}, {}, true},
        ScanCase{"ChocolateAboveLetsIn", {"X _ _", "_ 1 _", "_ s1 s1"}, {}, true},
        ScanCase{"HoleAboveLetsIn", {". _ _", "_ 1 _", "_ s1 s1"}, {}, true},
        ScanCase{"LockCutsTheColumn", {"2/l1 _ _", "_ 1 _", "_ s1 s1"}, {}, true},
        ScanCase{"OilCutsTheColumn", {"2/o1 _ _", "_ 1 _", "_ s1 s1"}, {}, true},
        ScanCase{
            "BarCutsTheColumn", {"2 _ _", "_ 1 _", "_ s1 s1"}, test::Bar({0, 0}, {1, 0}), true},
        ScanCase{"PortalExitAboveLooksAtItsEntrance",
                 {"_ _ 2", "_ 1 s1", "_ s1 s1"},
                 test::Portal({0, 2}, {0, 0}),
                 false},
        ScanCase{"PortalLoopEndsTheScan",
                 {"_ _ _", "_ 1 s1", "_ s1 s1"},
                 test::Both(test::Portal({0, 2}, {0, 0}), test::Portal({2, 0}, {0, 2})),
                 true}),
    [](const ::testing::TestParamInfo<ScanCase>& param) { return param.param.name; });

class FallingTest : public test::FallingFixture {
protected:
    // The piece's height in every frame until nothing falls.
    std::vector<float> HeightsUntilSettled(const Ref<Item>& piece) {
        std::vector<float> heights;
        FramesUntil([&] {
            // Sampled before the settled check, so the list also holds the landing height.
            if (piece) heights.push_back(piece->transform().position().y);
            return board().DroppingItem() == 0;
        });
        return heights;
    }
};

TEST_F(FallingTest, ATakenOrUnplayableCellTakesNothing) {
    Lay({"1 2", "_ 3", ". s1"});
    EXPECT_FALSE(Cell(1, 1).CanFillDown(Cell(0, 1)));  // holds a piece
    EXPECT_FALSE(Cell(2, 0).CanFillDown(Cell(1, 0)));  // a hole
    EXPECT_TRUE(Cell(1, 0).CanFillDown(Cell(0, 0)));   // straight down needs no scan
}

TEST_F(FallingTest, TheCellLinkMovesWhenTheFallBegins) {
    Lay({"1", "_", "_"});
    const Ref<Item> piece(Piece(0, 0));
    piece->FillDown();
    EXPECT_TRUE(piece->dropping);
    // The link has moved one cell down although no frame has run and the piece still has to travel
    // there.
    EXPECT_EQ(Piece(1, 0), piece.get());
    EXPECT_FALSE(Piece(0, 0));
    EXPECT_EQ(board().DroppingItem(), 1);
    piece->FillDown();  // already falling: listed once
    EXPECT_EQ(board().DroppingItem(), 1);
    // The piece is also re-parented at the start of the fall, so its transform already hangs under
    // the cell it is heading for.
    EXPECT_EQ(piece->transform().parent(), &Cell(1, 0).transform());
}

TEST_F(FallingTest, AStackFallsTogetherBottomFirst) {
    Lay({"1", "2", "_", "_"});
    const Ref<Item> top(Piece(0, 0));
    const Ref<Item> lower(Piece(1, 0));
    // The lower piece must go first: it frees (1, 0), and the upper piece can then move in during
    // the same pass. In the other order the upper piece would find the cell below it taken.
    board().Fill();
    EXPECT_TRUE(top->dropping);
    EXPECT_TRUE(lower->dropping);
    ASSERT_GE(FramesToSettle(), 0);
    EXPECT_EQ(Piece(3, 0), lower.get());
    EXPECT_EQ(Piece(2, 0), top.get());
}

// One cell is 2 units; the fall starts at 8 units a second and gains 4 a
// second every second, so it takes 15 frames.
TEST_F(FallingTest, OneCellFallTakesItsFrames) {
    Lay({"1", "_"});
    Piece(0, 0)->FillDown();
    // From 8t + 2t² = 2, t is about 0.236 seconds, or 14.2 frames at 60 a second, so the landing
    // comes in the 15th.
    EXPECT_EQ(FramesToSettle(), 15);
}

TEST_F(FallingTest, ALongFallAcceleratesWithoutStoppingAtCells) {
    // Four cells are 8 units, and 8t + 2t² = 8 gives about 0.83 seconds: some 50 frames, against
    // 60 for four separate falls that each start at the base speed.
    Lay({"1", "_", "_", "_", "_"});
    const Ref<Item> piece(Piece(0, 0));
    piece->FillDown();
    // The first height is the one before any frame ran.
    const std::vector<float> heights = HeightsUntilSettled(piece);
    // More than three heights give the loop at least two steps, so that one step is really
    // compared with another.
    ASSERT_GT(heights.size(), 3u);
    float previousStep = 0;
    // Every frame but the last (which puts it exactly on its cell) moves further
    // than the one before: no stop, no slowing at the cells it passes.
    for (std::size_t frame = 1; frame + 1 < heights.size(); ++frame) {
        // Height shrinks during a fall, so the earlier height minus the later one is the positive
        // distance covered.
        const float step = heights[frame - 1] - heights[frame];
        EXPECT_GT(step, previousStep) << "frame " << frame;
        previousStep = step;
    }
    // The link has followed the piece through every cell it passed, down to the last.
    EXPECT_EQ(Piece(4, 0), piece.get());
    EXPECT_FLOAT_EQ(piece->speed, board().speed);  // back to the start speed on landing
    // Four cells fall in much less than four one-cell falls.
    EXPECT_LT(heights.size(), 4u * 15u);
}

TEST_F(FallingTest, ALongerFallBouncesHarder) {
    // The column of holes keeps the two falls apart, and the stones stop the right piece after one
    // cell.
    Lay({"1 . 2", "_ . _", "_ . s1", "_ . s1", "_ . s1"});
    const Ref<Item> far(Piece(0, 0));   // four cells
    const Ref<Item> near(Piece(0, 2));  // one cell
    board().Fill();
    // The rest position is 0 and lower is negative, so the minimum over all frames is the deepest
    // dip.
    float deepestFar = 0;
    float deepestNear = 0;
    FramesUntil(
        [&] {
            // The bounce moves the first child, the picture, while the piece's own transform stays
            // on its cell; the child's local position therefore shows the bounce alone.
            deepestFar = std::min(deepestFar, far->transform().GetChild(0)->localPosition().y);
            deepestNear = std::min(deepestNear, near->transform().GetChild(0)->localPosition().y);
            // Never reports success, so all 120 frames run; stopping when the pieces settle would
            // miss the bounce, which comes after the landing.
            return false;
        },
        120);
    EXPECT_LT(deepestNear, 0);
    // Both values are negative, so the smaller one is the harder bounce.
    EXPECT_LT(deepestFar, deepestNear);
    // The picture comes back to rest once the bounce is over.
    for (const Ref<Item>& piece : {far, near}) {
        EXPECT_EQ(piece->transform().GetChild(0)->localPosition(), Vector3::zero());
        EXPECT_EQ(piece->transform().GetChild(0)->localScale(), Vector3::one());
    }
}

TEST_F(FallingTest, EachLandingStartsItsOwnDelayedScan) {
    Lay({"1 . 2", "_ . _", "_ . s1"});
    board().Fill();
    // Starting the falls must not ask for a scan; only landings do.
    EXPECT_EQ(board().rescans, 0);
    // The one-cell fall lands first, the two-cell fall later; each asks for a scan.
    EXPECT_EQ(FramesUntil([this] { return board().rescans == 1; }), 15);
    // The left piece has 4 units to cover, about 27 frames, so it is still in the air when the
    // first scan is counted.
    EXPECT_EQ(board().DroppingItem(), 1);
    // More than 0 shows that further frames were needed and that the second scan was not counted
    // along with the first; -1 would mean it never came.
    EXPECT_GT(FramesUntil([this] { return board().rescans == 2; }), 0);
    EXPECT_EQ(board().DroppingItem(), 0);
}

TEST_F(FallingTest, ALandingRecordsItsTime) {
    Lay({"1", "_"});
    const Ref<Item> piece(Piece(0, 0));
    piece->FillDown();
    FramesToSettle();
    // Compared right after the landing frame; running more frames in between would move the clock
    // past the recorded time.
    EXPECT_FLOAT_EQ(piece->lastDropOverTime, static_cast<float>(Time::realtimeSinceStartup()));
    // Rules out a match between an unset time and a clock still at zero.
    EXPECT_GT(piece->lastDropOverTime, 0);
}

TEST_F(FallingTest, APortalPassageSinksBelowTheEntranceAndComesInAboveTheExit) {
    // The cell under the entrance is empty, so a piece that ignored the portal would end up at (1,
    // 0). The stone under the exit makes the piece rest at (0, 2).
    Lay({"1 s1 _", "_ s1 s1"}, test::Portal({0, 0}, {0, 2}));
    const Ref<Item> piece(Piece(0, 0));
    const Vector3 entrance = At({0, 0});
    const Vector3 exit = At({0, 2});
    piece->FillDown();
    EXPECT_EQ(Piece(0, 2), piece.get());  // the exit is taken at once
    EXPECT_TRUE(piece->exitTheFromNode);
    std::vector<Vector3> path;
    FramesUntil([&] {
        path.push_back(piece->transform().position());
        return board().DroppingItem() == 0;
    });
    // The first sample in the exit's column marks the passage; the one before it is the last seen
    // at the entrance.
    const auto jump =
        std::find_if(path.begin(), path.end(), [&](const Vector3& p) { return p.x == exit.x; });
    // Both checks must hold before the lines below read the jump and the sample before it.
    ASSERT_NE(jump, path.begin());
    ASSERT_NE(jump, path.end());
    // Near the end of one cell the piece moves at about 9 units a second, or 0.15 a frame, so its
    // last sample can be that far from the full cell; 0.2 allows for it.
    EXPECT_NEAR((jump - 1)->y, entrance.y - board().nodeSize, 0.2f);  // sank out of the entrance
    EXPECT_FLOAT_EQ(jump->y, exit.y + board().nodeSize);              // reappears above the exit
    for (auto p = path.begin(); p != jump; ++p) EXPECT_EQ(p->x, entrance.x);
    EXPECT_EQ(piece->transform().position().xy(), exit.xy());
    EXPECT_FALSE(piece->exitTheFromNode);
    EXPECT_FALSE(Piece(1, 0));
}

TEST_F(FallingTest, SwappingPiecesHoldStill) {
    Lay({"1", "_"});
    const Ref<Item> piece(Piece(0, 0));
    piece->FillDown();
    // Set after the fall has begun, so the piece is still listed as dropping while it is held.
    piece->swapping = true;
    const Vector3 before = piece->transform().position();
    Frames(5);
    EXPECT_EQ(piece->transform().position(), before);
    piece->swapping = false;
    // At least one frame shows the held fall goes on from where it stopped; -1 would mean it
    // stayed stuck.
    EXPECT_GE(FramesToSettle(), 1);
}

// --- the board's frame ----------------------------------------------------------------

TEST_F(FallingTest, AColourPieceEffectHoldsItsPiecesWhileTheRestFall) {
    Lay({"S 1 2", "_ _ _"});
    const Ref<Item> rainbow(Piece(0, 0));
    const Ref<Item> targeted(Piece(0, 1));
    const Ref<Item> other(Piece(0, 2));
    // Comes before the effect is switched on, so all three pieces are already falling and the test
    // shows them being held, not kept from starting.
    board().Fill();
    board().inRainbowDestroy = true;
    // Listing the piece here marks it as a target of the effect, and this entry is what sets it
    // apart from the third piece, which keeps falling.
    board().dictEffectItem.emplace_back(targeted, nullptr);
    const Vector3 rainbowAt = rainbow->transform().position();
    const Vector3 targetedAt = targeted->transform().position();
    // Longer than the 15 frames of a one-cell fall, so the free piece has landed by the check
    // below.
    Frames(20);
    EXPECT_EQ(rainbow->transform().position(), rainbowAt);
    EXPECT_EQ(targeted->transform().position(), targetedAt);
    EXPECT_FALSE(other->dropping);
    board().inRainbowDestroy = false;
    // With the effect over, the held pieces finish falls whose cells they had already taken.
    EXPECT_GE(FramesToSettle(), 1);
    EXPECT_EQ(Piece(1, 0), rainbow.get());
}

struct PhaseCase {
    std::string name;
    GameState state;
    bool charging;
    // Whether a piece already falling changes position in this phase.
    bool moves;
};

void PrintTo(const PhaseCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePhaseTest : public test::FallingFixture,
                       public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(FramePhaseTest, MovesFallingPiecesOnlyWhileThePhaseLetsThem) {
    const PhaseCase& c = GetParam();
    Lay({"1", "_"});
    const Ref<Item> piece(Piece(0, 0));
    // The fall starts before the phase is set, so the case tests movement alone and not whether a
    // fall may begin.
    piece->FillDown();
    board().state = c.state;
    board().inMagicCharging = c.charging;
    const Vector3 before = piece->transform().position();
    // Fewer than the 15 frames of this fall, so a piece that may move is caught in mid-air, away
    // from its start.
    Frames(3);
    EXPECT_EQ(piece->transform().position() != before, c.moves);
}

// The charging case uses WaitUserSwap, a state in which pieces move, so the standstill there can
// come only from the charging flag.
INSTANTIATE_TEST_SUITE_P(
    Phases, FramePhaseTest,
    ::testing::Values(PhaseCase{"WaitUserSwap", GameState::WaitUserSwap, false, true},
                      PhaseCase{"NoMatchesRegenerate", GameState::NoMatchesRegenerate, false, true},
                      PhaseCase{"BonusTime", GameState::BonusTime, false, true},
                      PhaseCase{"GameFailed", GameState::GameFailed, false, false},
                      PhaseCase{"GameWin", GameState::GameWin, false, false},
                      PhaseCase{"MagicCharging", GameState::WaitUserSwap, true, false}),
    [](const ::testing::TestParamInfo<PhaseCase>& param) { return param.param.name; });

}  // namespace
}  // namespace crumble
