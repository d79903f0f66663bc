/*
 * Checks how a piece turns a drag vector into a swap partner, which states of board and column
 * forbid a swap, how a useless swap slides out and back, and some per-frame upkeep of pieces. The
 * table-driven tests build a small board from text rows, alter it by hand and then call
 * SwapDirection or CanSwap on the piece directly, so no pointer input is involved. Because no
 * press has set the drag flag, each test that calls SwapDirection sets it first. The partner is
 * chosen during that call, while the slide and the board's swap lock appear only once a frame has
 * run.
 */
#include <optional>
#include <string>
#include <vector>

#include "pieces/MovableOil.h"
#include "pieces/SwapFixture.h"

namespace crumble {
namespace {

using test::SwapFixture;

// --- choosing the side from the drag ---------------------------------------------------

struct SideCase {
    const char* name;
    // The signs run against the pointer's movement: {0.5, 0.1} means the pointer went left, and
    // {0.1, 0.5} that it went down, which is towards higher rows.
    Vector3 delta;                  // press minus pointer, in world units
    // In a GridPoint x is the row and y the column, so GridPoint{1, 0} is the cell left of the
    // centre piece at (1, 1).
    std::optional<GridPoint> cell;  // the partner's cell, or none
    // Having no partner does not settle this flag: a drag that is still too short stays alive,
    // while one of exactly equal axes is ended.
    bool dragGoesOn;                // the drag stays alive for another try
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// its type. A failing case is then reported by its name instead of by a dump of its bytes.
void PrintTo(const SideCase& c, std::ostream* out) {
    *out << c.name;
}

// SwapFixture already brings its own test base, so only the parameter half is mixed in here to
// supply GetParam().
class SwapSideTest : public SwapFixture, public ::testing::WithParamInterface<SideCase> {};

// The piece in the middle of a 3x3 board; every neighbour is a plain piece.
TEST_P(SwapSideTest, DominantAxisPicksTheNeighbour) {
    const SideCase& c = GetParam();
    Play({"1 2 3", "4 5 6", "1 2 3"});
    Item& piece = *Piece(1, 1);
    piece.drag = true;
    piece.SwapDirection(c.delta);
    if (c.cell) {
        // A fatal check, because the lines after it compare through the partner and would mean
        // nothing without one.
        ASSERT_TRUE(piece.swapItem);
        EXPECT_EQ(piece.swapItem.get(), Piece(c.cell->x, c.cell->y));
        EXPECT_EQ(piece.neighborNode.get(), &Cell(c.cell->x, c.cell->y));
    } else {
        EXPECT_FALSE(piece.swapItem);
        EXPECT_EQ(piece.swapDirection, Vector3::zero());
    }
    EXPECT_EQ(piece.drag, c.dragGoesOn);
}

// The longer axis decides: {-0.2, -0.5} is mostly vertical and picks (0, 1). {0.07, 0.07} has
// equal axes as well, yet its drag survives, so shortness takes precedence over the diagonal rule;
// {0.4, 0.4} is long enough to be judged and ends the drag.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwapSideTest,
    ::testing::Values(
        // The pointer moved left of the press: the left neighbour, and so on.
        SideCase{"Left", {0.5f, 0.1f, 0}, GridPoint{1, 0}, true},
        SideCase{"Right", {-0.5f, 0.2f, 0}, GridPoint{1, 2}, true},
        SideCase{"Down", {0.1f, 0.5f, 0}, GridPoint{2, 1}, true},
        SideCase{"Up", {-0.2f, -0.5f, 0}, GridPoint{0, 1}, true},
        SideCase{"ShortDragWaits", {0.1f, 0, 0}, std::nullopt, true},
        SideCase{"ShortDiagonalWaits", {0.07f, 0.07f, 0}, std::nullopt, true},
        SideCase{"ExactDiagonalEndsTheDrag", {0.4f, 0.4f, 0}, std::nullopt, false},
        SideCase{"ExactDiagonalUpRightEndsTheDrag", {-0.4f, -0.4f, 0}, std::nullopt, false}));

// --- what refuses a partner ----------------------------------------------------------------

struct RefusalCase {
    const char* name;
    std::vector<std::string> rows;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(Board& board);
    bool swaps;  // dragging (0,1) to the left starts a swap with (0,0)
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class SwapRefusalTest : public SwapFixture, public ::testing::WithParamInterface<RefusalCase> {};

// One expected flag covers the whole outcome: an accepted partner keeps the drag alive, and a
// frame later marks the piece as swapping and locks the board; a refusal leaves all four false.
TEST_P(SwapRefusalTest, LeftDragFromTheSecondCell) {
    const RefusalCase& c = GetParam();
    Board& board = Play(c.rows);
    // The change comes after Play has run its frames, and no frame passes before SwapDirection, so
    // a flag set by hand is still as the case left it when the partner is judged.
    c.change(board);
    Item& piece = *board.GetNode(0, 1)->item;
    piece.drag = true;
    piece.SwapDirection({1, 0, 0});
    EXPECT_EQ(static_cast<bool>(piece.swapItem), c.swaps);
    EXPECT_EQ(piece.drag, c.swaps);
    Frames(1);  // the slide starts in the tween phase
    EXPECT_EQ(piece.swapping, c.swaps);
    EXPECT_EQ(board.swapLock, c.swaps);
}

// For cases whose rows alone create the condition under test.
void Nothing(Board&) {}
// Needs a piece at (0, 0), so it must not be used with rows that start with a hole or an empty
// cell.
Item& First(Board& board) {
    return *board.GetNode(0, 0)->item;
}

// The two bar cases differ only in which cell carries the bar: leftBar on the dragged piece's own
// cell (0, 1) blocks the swap, while rightBar on (0, 0), on the same shared edge, does not. The
// monster cases show that one monster may swap with a plain piece but two may not swap with each
// other.
INSTANTIATE_TEST_SUITE_P(
    Partners, SwapRefusalTest,
    ::testing::Values(
        RefusalCase{"PlainNeighbour", {"1 2 3"}, Nothing, true},
        RefusalCase{"BarOnOwnLeftSide",
                    {"1 2 3"},
                    [](Board& b) { b.GetNode(0, 1)->leftBar = true; },
                    false},
        RefusalCase{"BarOnlyOnTheNeighboursFacingSide",
                    {"1 2 3"},
                    [](Board& b) { b.GetNode(0, 0)->rightBar = true; },
                    true},
        RefusalCase{"NoCell", {". 2 3"}, Nothing, false},
        RefusalCase{"EmptyCell", {"_ 2 3"}, Nothing, false},
        RefusalCase{"Stone", {"s2 2 3"}, Nothing, false},
        RefusalCase{"LockedNeighbour", {"1/l1 2 3"}, Nothing, false},
        RefusalCase{"CoconutMoves", {"N1 2 3"}, Nothing, true},
        RefusalCase{
            "NeighbourFalling", {"1 2 3"}, [](Board& b) { First(b).dropping = true; }, false},
        RefusalCase{
            "NeighbourDestroying", {"1 2 3"}, [](Board& b) { First(b).destroying = true; }, false},
        RefusalCase{
            "NeighbourSwapping", {"1 2 3"}, [](Board& b) { First(b).swapping = true; }, false},
        RefusalCase{"NeighbourReservedByAMonsterMove",
                    {"1 2 3"},
                    [](Board& b) { First(b).prepareToMove = true; },
                    false},
        RefusalCase{"NeighbourOnARoad",
                    {"1 2 3"},
                    [](Board& b) { b.roadMoveItemList.push_back(&First(b)); },
                    false},
        RefusalCase{"NeighbourArmedBomb",
                    {"B1 2 3"},
                    [](Board& b) { First(b).isSecondBomb = true; },
                    false},
        RefusalCase{"TwoMonsters", {"M M 3"}, Nothing, false},
        RefusalCase{"MonsterAndPlainPiece", {"1 M 3"}, Nothing, true},
        RefusalCase{"TutorialOtherCell", {"1 2 3"}, [](Board& b) { b.inNewbieHelp = true; }, false},
        RefusalCase{"TutorialDemandedCell",
                    {"1 2 3"},
                    [](Board& b) {
                        b.inNewbieHelp = true;
                        // The list is replaced after Play so that it names the partner's cell (0,
                        // 0). The single-entry lists in the other tutorial cases show that this
                        // entry is enough by itself.
                        LevelLoader::Instance()->helpPointsList = {{0, 1}, {0, 0}};
                    },
                    true},
        // In the tutorial the monster rule is not asked.
        RefusalCase{"TutorialTwoMonsters",
                    {"M M 3"},
                    [](Board& b) {
                        b.inNewbieHelp = true;
                        // The rows are those of TwoMonsters, which refuses; only the tutorial flag
                        // and this list turn the result round.
                        LevelLoader::Instance()->helpPointsList = {{0, 0}};
                    },
                    true}));

TEST_F(SwapFixture, TheDemandedTutorialSwapEndsTheLesson) {
    Board& board = Play({"1 2 3"});
    board.inNewbieHelp = true;
    LevelLoader::Instance()->helpPointsList = {{0, 0}};
    Item& piece = *Piece(0, 1);
    piece.drag = true;
    piece.SwapDirection({1, 0, 0});
    // No frame has run since the call, so the flag must be cleared inside SwapDirection itself and
    // not at the end of the slide.
    EXPECT_FALSE(board.inNewbieHelp);
}

// --- who may swap: the column under the piece must have settled --------------------------------

struct ColumnCase {
    const char* name;
    std::vector<std::string> rows;
    void (*change)(Board& board);
    bool canSwap;  // of the piece at (0, 0)
};

void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.name;
}

class CanSwapTest : public SwapFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(CanSwapTest, OfTheTopPiece) {
    const ColumnCase& c = GetParam();
    Board& board = Play(c.rows);
    c.change(board);
    EXPECT_EQ(Piece(0, 0)->CanSwap(), c.canSwap);
}

// Row i of the first column, counted from the top of the board: 0 is the tested piece itself, not
// the one under it. The cell must hold a piece.
Item& Below(Board& board, int i) {
    return *board.GetNode(i, 0)->item;
}

// The walk goes down from (0, 0) and looks past the next cell: a destroying piece in row 2 blocks
// the swap through a settled one in row 1. A stone or a hole stops it, so an empty cell further
// down no longer counts.
INSTANTIATE_TEST_SUITE_P(
    Columns, CanSwapTest,
    ::testing::Values(
        ColumnCase{"SettledColumn", {"1 2", "3 4", "5 6"}, Nothing, true},
        ColumnCase{
            "ItselfFalling", {"1 2", "3 4"}, [](Board& b) { Below(b, 0).dropping = true; }, false},
        ColumnCase{
            "ItselfSwapping", {"1 2", "3 4"}, [](Board& b) { Below(b, 0).swapping = true; }, false},
        ColumnCase{"ItselfReserved",
                   {"1 2", "3 4"},
                   [](Board& b) { Below(b, 0).prepareToMove = true; },
                   false},
        ColumnCase{"ItselfOnARoad",
                   {"1 2", "3 4"},
                   [](Board& b) { b.roadMoveItemList.push_back(&Below(b, 0)); },
                   false},
        ColumnCase{
            "ArmedBomb", {"B1 2", "3 4"}, [](Board& b) { Below(b, 0).isSecondBomb = true; }, false},
        ColumnCase{"MovableStone",
                   {"1 2", "3 4"},
                   [](Board& b) { Below(b, 0).type = ItemType::MoveStaticStone2; },
                   false},
        ColumnCase{"PieceBelowDestroying",
                   {"1 2", "3 4", "5 6"},
                   [](Board& b) { Below(b, 2).destroying = true; },
                   false},
        ColumnCase{"EmptyCellBelowCanBeFilled", {"1 2", "_ 4", "5 6"}, Nothing, false},
        ColumnCase{"StoneBelowEndsTheWalk", {"1 2", "s1 4", "_ 6"}, Nothing, true},
        ColumnCase{"HoleBelowEndsTheWalk", {"1 2", ". 4", "_ 6"}, Nothing, true},
        ColumnCase{"DestroyingPieceUnderAStoneIsNotAsked",
                   {"1 2", "s1 4", "5 6"},
                   [](Board& b) { Below(b, 2).destroying = true; },
                   true},
        ColumnCase{"OneToManyPortalsEndTheWalkAtOnce",
                   {"1 2", "3 4", "5 6"},
                   [](Board& b) {
                       b.multiFromTo = true;
                       Below(b, 1).destroying = true;
                   },
                   true},
        ColumnCase{"PortalLeadsToADestroyingPiece",
                   {"1 2", "3 4", "5 6"},
                   [](Board& b) {
                       // The dictionary maps the entrance's board order to the exit node. From (0,
                       // 0) the walk jumps to (2, 1), so a destroying piece in another column
                       // blocks the swap.
                       b.fromToNodeDict[b.GetNode(0, 0)->OrderOnBoard()] = b.GetNode(2, 1);
                       b.GetNode(2, 1)->item->destroying = true;
                   },
                   false},
        ColumnCase{"PortalSkipsTheCellsBelowItsEntrance",
                   {"1 2", "3 4", "5 6"},
                   [](Board& b) {
                       // The walk goes from (0, 0) to (1, 1) and carries on down the second
                       // column, so the destroying piece at (1, 0) is not met.
                       b.fromToNodeDict[b.GetNode(0, 0)->OrderOnBoard()] = b.GetNode(1, 1);
                       Below(b, 1).destroying = true;
                   },
                   true},
        // An exit above its entrance leads the walk back to cells it has
        // passed: the walk ends there instead of running for ever.
        ColumnCase{
            "PortalLoopIsBounded",
            {"1 2", "3 4", "5 6"},
            [](Board& b) { b.fromToNodeDict[b.GetNode(2, 0)->OrderOnBoard()] = b.GetNode(0, 0); },
            true},
        ColumnCase{
            "PortalOntoItself",
            {"1 2", "3 4"},
            [](Board& b) { b.fromToNodeDict[b.GetNode(0, 0)->OrderOnBoard()] = b.GetNode(0, 0); },
            true}));

// --- the motion and the decision ---------------------------------------------------------------

// Two plain pieces that make no line change places in 0.2 s and come back in
// another 0.2 s; nothing is spent and the turn never starts.
TEST_F(SwapFixture, UselessSwapComesBackWithNothingSpent) {
    Board& board = Play({"1 2 3", "4 5 6"});
    Item* left = Piece(0, 0);
    Item* right = Piece(0, 1);
    const Vector3 leftHome = At(0, 0);
    left->drag = true;
    left->SwapDirection({-1, 0, 0});
    ASSERT_EQ(left->swapItem.get(), right);
    // Taken before the first frame of the slide, so both times below are measured from here: 0.2 s
    // to the exchange of cells and 0.4 s to the return.
    const Ticks start = Time::ticks();
    Frames(1);
    EXPECT_TRUE(board.swapLock);
    EXPECT_TRUE(left->swapping);
    EXPECT_TRUE(right->swapping);
    ASSERT_NE(FramesUntil([&] { return Piece(0, 0) == right; }), -1);
    EXPECT_EQ(Time::ticks() - start, SecondsToTicks(0.2));
    EXPECT_EQ(XY(left->transform().position()), XY(At(0, 1)));
    EXPECT_EQ(Piece(0, 1), left);
    EXPECT_EQ(board.moveLeft, 20);
    // The lock must outlast the first slide, or another swap could begin while these two pieces
    // are on their way back.
    EXPECT_TRUE(board.swapLock);
    ASSERT_NE(FramesUntil([&] { return Piece(0, 0) == left; }), -1);
    EXPECT_EQ(Time::ticks() - start, SecondsToTicks(0.4));
    EXPECT_EQ(Piece(0, 1), right);
    // The link between cell and piece runs both ways, and the transform's parent follows it too;
    // all of them must be restored, not just the picture on screen.
    EXPECT_EQ(left->node.get(), &Cell(0, 0));
    EXPECT_EQ(right->node.get(), &Cell(0, 1));
    EXPECT_EQ(XY(left->transform().position()), XY(leftHome));
    EXPECT_EQ(XY(right->transform().position()), XY(At(0, 1)));
    EXPECT_EQ(left->transform().parent(), &Cell(0, 0).transform());
    EXPECT_FALSE(board.swapLock);
    EXPECT_FALSE(left->swapping);
    EXPECT_FALSE(right->swapping);
    EXPECT_FALSE(left->swapItem);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_FALSE(board.findMatchesCauseBySwap);
    EXPECT_FALSE(board.canRoadMove);
    // A further second at 60 Hz, to catch a turn or a charge that would start late.
    Frames(60);
    EXPECT_EQ(Piece(0, 0), left);
    EXPECT_EQ(board.moveLeft, 20);
}

// Pairs that stay normal swaps even with a special piece in them: without a
// line they come back and cost nothing.
struct NormalPairCase {
    const char* name;
    std::vector<std::string> rows;
    // The shell alone makes the difference in its case: a row breaker swapped with a bare plain
    // piece fires and costs a move.
    bool shellOnPartner;
};

void PrintTo(const NormalPairCase& c, std::ostream* out) {
    *out << c.name;
}

class NormalPairTest : public SwapFixture, public ::testing::WithParamInterface<NormalPairCase> {};

TEST_P(NormalPairTest, ComesBackWithoutALine) {
    const NormalPairCase& c = GetParam();
    Board& board = Play(c.rows);
    Item* dragged = Piece(0, 0);
    Item* partner = Piece(0, 1);
    // The component is added and also stored in the piece's own field, before the drag, so that
    // the swap already sees a shelled partner.
    if (c.shellOnPartner) partner->movableOil = partner->gameObject().AddComponent<MovableOil>();
    dragged->drag = true;
    dragged->SwapDirection({-1, 0, 0});
    ASSERT_EQ(dragged->swapItem.get(), partner);
    // 2 * 12 + 1 = 25 frames: the slide out, the slide back and one to spare.
    Frames(2 * kSlideFrames + 1);
    EXPECT_EQ(Piece(0, 0), dragged);
    EXPECT_EQ(Piece(0, 1), partner);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_FALSE(board.swapLock);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NormalPairTest,
    ::testing::Values(NormalPairCase{"ColourPieceAndCoconut", {"S N2 3", "4 5 6"}, false},
                      NormalPairCase{"ColourPieceAndCat", {"S K1 3", "4 5 6"}, false},
                      NormalPairCase{"CatAndColourPiece", {"K2 S 3", "4 5 6"}, false},
                      NormalPairCase{"RowBreakerAndMonster", {"R1 M 3", "4 5 6"}, false},
                      NormalPairCase{"MonsterAndBomb", {"M B2 3", "4 5 6"}, false},
                      NormalPairCase{"RowBreakerAndShelledPiece", {"R1 2 3", "4 5 6"}, true}));

// --- the per-frame work ---------------------------------------------------------------------

TEST_F(SwapFixture, FishFlaggedDestroyingIsFreedAfterASecond) {
    Play({"F2 1"});
    Item& fish = *Piece(0, 0);
    fish.destroying = true;
    // 60 frames make exactly one second, which is not yet over it; the 61st passes the limit and
    // the 62nd clears the flag.
    const int frames = FramesUntil([&] { return !fish.destroying; });
    // Just over one second of frames, then the one that clears it.
    EXPECT_EQ(frames, 62);
    EXPECT_EQ(fish.butterflyDestroyTime, 0);
    Frames(3);
    EXPECT_EQ(fish.butterflyDestroyTime, 0);  // stays 0 while the flag is clear
}

TEST_F(SwapFixture, PieceKeepsItsDepth) {
    Play({"1 2"});
    Item& piece = *Piece(0, 0);
    piece.transform().SetLocalPosition({0.25f, -0.5f, 3});
    Frames(1);
    // The parentheses keep the preprocessor from splitting the braced vector at its commas. Only z
    // is forced back, from 3 to kDepth; x and y stay as they were set.
    EXPECT_EQ(piece.transform().localPosition(), (Vector3{0.25f, -0.5f, Item::kDepth}));
}

TEST_F(SwapFixture, CanSingleClickAsksTheFourNeighbours) {
    Play({"s1 1 s1", "_ C2 s1", "s1 1/l1 s1"});
    // Stones, an empty cell and a locked piece hold nothing movable.
    EXPECT_FALSE(Piece(1, 1)->CanSingleClick());  // the plain piece above
    // Changing the type in place is enough, since the test goes by what kind of piece a neighbour
    // is. With the upper one now a stone, no side holds a movable piece and the click is allowed.
    Cell(0, 1).item->type = ItemType::Stone1Layer;
    EXPECT_TRUE(Piece(1, 1)->CanSingleClick());
    // A single movable neighbour on another side, here the right, forbids the click again.
    Cell(1, 2).item->type = ItemType::Cookie2;
    EXPECT_FALSE(Piece(1, 1)->CanSingleClick());
}

}  // namespace
}  // namespace crumble
