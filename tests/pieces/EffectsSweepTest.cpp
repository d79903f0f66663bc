/*
 * Launches line, cross and blast effects on small built boards and checks which cells are hit and
 * in which frame. The parameterized suite marks a piece as under removal, launches an effect on it
 * and then counts frames from that moment. The timing tests run the effects' routines on the board
 * to measure when they end, and check what happens to pieces that vanish early, to bombs on the
 * way and to pieces spared in the bonus phase.
 */
#include <functional>
#include <string>
#include <vector>

#include "pieces/EffectsFixture.h"
#include "pieces/Jelly.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// No cell matches a neighbour in its row or column, so a hit seen here comes from the launched
// effect and not from a match.
const std::vector<std::string> kThreeByNine = {
    "1 2 1 2 1 2 1 2 1",
    "3 4 3 4 3 4 3 4 3",
    "1 2 1 2 1 2 1 2 1",
};

const std::vector<std::string> kTenByNine = {
    "1 2 1 2 1 2 1 2 1", "3 4 3 4 3 4 3 4 3", "1 2 1 2 1 2 1 2 1", "3 4 3 4 3 4 3 4 3",
    "1 2 1 2 1 2 1 2 1", "3 4 3 4 3 4 3 4 3", "1 2 1 2 1 2 1 2 1", "3 4 3 4 3 4 3 4 3",
    "1 2 1 2 1 2 1 2 1", "3 4 3 4 3 4 3 4 3",
};

const std::vector<std::string> kFiveByFive = {
    "1 2 1 2 1", "3 4 3 4 3", "1 2 B1 2 1", "3 4 3 4 3", "1 2 1 2 1",
};

// One launch of an effect on the piece at (i, j), and the frames in which
// each cell is hit ("*" is the launching piece, under removal from the start).
struct SweepCase {
    const char* name;
    std::vector<std::string> board;
    int i;
    int j;
    // Runs after the piece is marked and before the first counted frame, so it has to start the
    // effect without running frames itself.
    std::function<void(Item&)> launch;
    // One string per row, one token per column; the token count must equal the cell count or the
    // comparison stops at its size check.
    std::vector<std::string> hits;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

class SweepCellsTest : public test::EffectsFixture,
                       public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepCellsTest, HitsItsCellsNearestFirstTwoAStep) {
    const SweepCase& c = GetParam();
    Build(c.board);
    Item& piece = Launching(c.i, c.j);
    c.launch(piece);
    // The latest expected hit is in frame 11, so 30 frames also expose a late hit on a cell that
    // should be left alone.
    ExpectHits(HitFrames(30), c.hits);
}

void Row(Item& p) {
    p.RowDestroy(p.node->i, p.node->j);
}
void Column(Item& p) {
    // The column goes first and the row second, the other way round from the row launch.
    p.ColumnDestroy(p.node->j, p.node->i);
}
void Range(Item& p, int range) {
    // The blast call takes no range, so the field has to be set before it.
    p.bombRange = range;
    p.BombDestory();
}

// On a line, a cell d steps away is hit in frame 2 + d: from the left edge, the neighbour in frame
// 3 and the last cell, 8 steps away, in frame 10. A blast hits together, in frame 3, the cells
// whose row and column distances add up to the range or less. The big sweeps take in the
// neighbouring lines, but not the cells directly beside the launching piece across the sweep.
INSTANTIATE_TEST_SUITE_P(
    Launches, SweepCellsTest,
    ::testing::Values(SweepCase{"RowFromTheLeftEdge",
                                kThreeByNine,
                                1,
                                0,
                                Row,
                                {". . . . . . . . .", "* 3 4 5 6 7 8 9 10", ". . . . . . . . ."}},
                      SweepCase{"RowFromTheMiddle",
                                kThreeByNine,
                                1,
                                4,
                                Row,
                                {". . . . . . . . .", "6 5 4 3 * 3 4 5 6", ". . . . . . . . ."}},
                      SweepCase{"ColumnOfTenRowsFromTheTop",
                                kTenByNine,
                                0,
                                2,
                                Column,
                                {". . * . . . . . .", ". . 3 . . . . . .", ". . 4 . . . . . .",
                                 ". . 5 . . . . . .", ". . 6 . . . . . .", ". . 7 . . . . . .",
                                 ". . 8 . . . . . .", ". . 9 . . . . . .", ". . 10 . . . . . .",
                                 ". . 11 . . . . . ."}},
                      SweepCase{"Cross",
                                kThreeByNine,
                                1,
                                2,
                                [](Item& p) { p.CrossDestroy(); },
                                {". . 3 . . . . . .", "4 3 * 3 4 5 6 7 8", ". . 3 . . . . . ."}},
                      SweepCase{"BigRow",
                                kThreeByNine,
                                1,
                                7,
                                [](Item& p) { p.BigRowDestroy(); },
                                {"9 8 7 6 5 4 3 . 3", "9 8 7 6 5 4 3 * 3", "9 8 7 6 5 4 3 . 3"}},
                      SweepCase{"BigColumnAtTheEdge",
                                kThreeByNine,
                                2,
                                0,
                                [](Item& p) { p.BigColumDestroy(); },
                                {"4 4 . . . . . . .", "3 3 . . . . . . .", "* . . . . . . . ."}},
                      SweepCase{"BlastOfRange1",
                                kFiveByFive,
                                2,
                                2,
                                [](Item& p) { Range(p, 1); },
                                {". . . . .", ". . 3 . .", ". 3 * 3 .", ". . 3 . .", ". . . . ."}},
                      SweepCase{"BlastOfRange2",
                                kFiveByFive,
                                2,
                                2,
                                [](Item& p) { Range(p, 2); },
                                {". . 3 . .", ". 3 3 3 .", "3 3 * 3 3", ". 3 3 3 .", ". . 3 . ."}},
                      SweepCase{"BlastOfRange2AtACorner",
                                kFiveByFive,
                                0,
                                0,
                                [](Item& p) { Range(p, 2); },
                                {"* 3 3 . .", "3 3 . . .", "3 . . . .", ". . . . .", ". . . . ."}}),
    [](const auto& tested) { return std::string(tested.param.name); });

class SweepTimingTest : public test::EffectsFixture {};

// From its start to its closing resolve pass: the wait before the first hit,
// one frame per step, then the wait after the last hit (in 60 Hz frames).
TEST_F(SweepTimingTest, ARowSweepOfNineCellsEndsAfterItsWaitsAndEightSteps) {
    Build(kThreeByNine);
    RoutineHandle fromEdge = board().StartRoutine(Launching(0, 0).RowDestroyCoroutine(0, 0));
    // The middle piece has at most 4 cells on either side against 8 from the edge, so this sweep
    // must be over by the time the longer one ends after 53 frames.
    RoutineHandle fromMiddle = board().StartRoutine(Launching(2, 4).RowDestroyCoroutine(2, 4));
    EXPECT_EQ(FramesUntil([&] { return !fromEdge.running(); }), 3 + 8 + 42);
    EXPECT_FALSE(fromMiddle.running());
}

TEST_F(SweepTimingTest, ABlastEndsAfterItsTwoWaits) {
    Build(kFiveByFive);
    RoutineHandle blast = board().StartRoutine(Launching(2, 2).BombDestroyCoroutine());
    // No steps are added between the waits, because a blast hits its cells at once: 45 frames in
    // all.
    EXPECT_EQ(FramesUntil([&] { return !blast.running(); }), 3 + 42);
}

// The sweep runs on the board: the launching piece may go, and pieces on its
// way may go before it reaches them; it hits what is left and still ends.
TEST_F(SweepTimingTest, GoesOnWhenTheLaunchingPieceAndAPieceOnItsWayAreGone) {
    Build(kThreeByNine);
    Item& piece = Launching(1, 0);
    piece.RowDestroy(1, 0);
    Frames(1);
    // The reference dangles from here on, so nothing below may use it.
    GameObject::DestroyImmediate(&piece.gameObject());
    GameObject::DestroyImmediate(&Piece(1, 6)->gameObject());
    const std::vector<int> hit = HitFrames(60);
    // One frame ran before the count began, so each number is one lower than usual: the neighbour
    // is hit in frame 2, not 3. The two destroyed pieces left empty cells, which read as never
    // hit.
    ExpectHits(hit, {". . . . . . . . .", ". 2 3 4 5 6 . 8 9", ". . . . . . . . ."});
}

TEST_F(SweepTimingTest, ASweepArmsTheBombsOnItsWayAndLeavesThemStanding) {
    Build({"1 2 B3 2 1 R4 1"});
    Item& bomb = *Piece(0, 2);
    Launching(0, 5).RowDestroy(0, 5);
    // The bomb is 3 cells from the launch and is reached in frame 5, well within these ten.
    Frames(10);
    EXPECT_TRUE(bomb.isSecondBomb);
    EXPECT_EQ(bomb.Next(), bomb.type);
    EXPECT_FALSE(bomb.destroying);
}

// The removal of a line piece fires its sweep: the line is hit from the
// frame after the one in which the removal started (its start callback),
// plus the sweep's own wait.
TEST_F(SweepTimingTest, ALinePiecesRemovalFiresItsSweep) {
    Build({"1 2 1 C2 1", "3 4 3 R4 3", "1 2 1 2 1"});
    Piece(1, 3)->Destroy(false, true);
    // The removed piece reads 0 because it is already under removal when the count starts. Its
    // neighbours follow in frame 4 instead of 3, the extra frame being the wait for the start
    // callback.
    ExpectHits(HitFrames(20), {". . . . .", "6 5 4 0 4", ". . . . ."});
}

TEST_F(SweepTimingTest, ABlastNeverArmsItsOwnBombButArmsTheOthers) {
    Build({"1 B2 1 B3 1"});
    Item& blasting = Launching(0, 1);
    Item& other = *Piece(0, 3);
    // The other bomb stands two cells away, and the range is left as built, so the test also
    // relies on that range reaching two cells.
    blasting.BombDestory();
    Frames(10);
    EXPECT_FALSE(blasting.isSecondBomb);
    EXPECT_TRUE(other.isSecondBomb);
}

// In the bonus phase line and bomb pieces are spared; a blast still hits the
// jelly under them, a sweep does not.
TEST_F(SweepTimingTest, TheBonusPhaseSparesLineAndBombPieces) {
    Build({"1 C2/j2 1 R3 B4/j2 1"});
    board().state = GameState::BonusTime;
    Launching(0, 3).RowDestroy(0, 3);
    const std::vector<int> hit = HitFrames(10);
    // Spared pieces do not shorten the sweep's timing: the cell 3 steps left, beyond the line
    // piece, is still hit in frame 5.
    ExpectHits(hit, {"5 . 3 * . 4"});
    EXPECT_EQ(Cell(0, 1).jelly->type, JellyType::Jelly2);
    EXPECT_EQ(Cell(0, 4).jelly->type, JellyType::Jelly2);
}

TEST_F(SweepTimingTest, InTheBonusPhaseABlastHitsTheJellyUnderSparedPieces) {
    Build({"1 C2/j2 B3 B4/j2 1"});
    board().state = GameState::BonusTime;
    Launching(0, 2).BombDestory();
    const std::vector<int> hit = HitFrames(10);
    ExpectHits(hit, {"3 . * . 3"});
    // One blast takes a single layer off, from Jelly2 to Jelly1, although the piece above stays.
    EXPECT_EQ(Cell(0, 1).jelly->type, JellyType::Jelly1);
    EXPECT_EQ(Cell(0, 3).jelly->type, JellyType::Jelly1);
}

}  // namespace
}  // namespace crumble
