#include <string>
#include <vector>

#include "pieces/SwapFixture.h"

namespace crumble {
namespace {

using test::SwapFixture;

// Every cell of the top row is a spawner.
void SpawnOnTop(LevelLoader& model) {
    model.spawnerTileData.clear();
    for (int j = 0; j < model.column; ++j) model.spawnerTileData.push_back(j);
}

bool TurnOver(Board& board) {
    return board.state == GameState::WaitUserSwap && !board.swapLock && board.resolvePasses == 0 &&
           board.DroppingItem() == 0 && board.DestroyingItem() == 0;
}

// A plain swap that makes a line, through its whole turn: the slide, the
// pass that removes the line, the refill from the top and the end of the turn.
TEST_F(SwapFixture, PlainSwapWholeTurn) {
    Board& board = Play({"2 1 3 4", "1 3 4 2", "1 4 2 3", "3 2 4 1"}, 4, 20, SpawnOnTop);
    Item* dragged = Piece(0, 0);
    Item* partner = Piece(0, 1);
    PressAt(At(0, 0));
    Frames(1);
    ASSERT_TRUE(dragged->drag);
    PointerTo(At(0, 1));
    Frames(1);  // the drag picks the right neighbour; the slide starts in this frame
    ASSERT_EQ(dragged->swapItem.get(), partner);
    ASSERT_TRUE(board.swapLock);
    const Ticks start = Time::ticks();
    ReleaseAt(At(0, 1));

    // The slide takes 0.2 s: the cells change hands when it ends.
    const int slide = FramesUntil([&] { return Piece(0, 0) == partner; });
    EXPECT_EQ(slide, kSlideFrames);
    EXPECT_EQ(Time::ticks() - start, SecondsToTicks(0.2));
    EXPECT_EQ(Piece(0, 1), dragged);
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_TRUE(board.findMatchesCauseBySwap);
    EXPECT_TRUE(board.canRoadMove);
    EXPECT_TRUE(board.canMoveMonster);
    EXPECT_FALSE(dragged->swapping);
    EXPECT_FALSE(partner->swapping);
    EXPECT_TRUE(board.swapLock);  // held until the turn ends
    EXPECT_EQ(board.checkMissionResultTimer, 0);

    // The line of 1s down the first column goes.
    const Ref<Item> line[] = {partner, Piece(1, 0), Piece(2, 0)};
    const int removal = FramesUntil([&] { return !line[0] && !line[1] && !line[2]; });
    // The pass finds the line in its first polls; the pieces then shrink
    // for their 0.35 s (21 frames).
    EXPECT_EQ(removal, 23);

    // New pieces fall in from the top; the turn then ends and frees the board.
    const int rest = FramesUntil([&] { return TurnOver(board); });
    // Three new pieces fall three cells each, land and bounce; the pass's
    // last look finds no line and the end of the turn frees the board.
    EXPECT_EQ(rest, 51);
    EXPECT_EQ(Time::ticks() - start, SecondsToTicks((kSlideFrames + 23 + 51) / 60.0));
    for (int i = 0; i < 3; ++i) ASSERT_NE(Piece(i, 0), nullptr) << "row " << i;
    EXPECT_TRUE(board.GetMatches(FindDirection::None, 3).empty());
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_EQ(board.state, GameState::WaitUserSwap);
}

TEST_F(SwapFixture, RowBreakerFiresWithoutALine) {
    Board& board = Play({"R1 2 3", "4 5 6", "1 2 3"});
    Item* breaker = Piece(0, 0);
    breaker->drag = true;
    breaker->SwapDirection({-1, 0, 0});
    Frames(kSlideFrames + 1);
    EXPECT_EQ(board.moveLeft, 19);
    const Ref<Item> fired(breaker);
    EXPECT_NE(FramesUntil([&] { return !fired; }), -1);
    EXPECT_EQ(board.moveLeft, 19);
}

// --- taps ------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    int gapFrames;  // between the two presses
    void (*change)(Board& board, Item& piece);
    bool fires;
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class DoubleTapTest : public SwapFixture, public ::testing::WithParamInterface<TapCase> {};

// A line breaker among movable pieces fires only by a second press within
// 0.39 s, and only when it is free: a piece already swapping, reserved or on
// a road never spends a move of its own.
TEST_P(DoubleTapTest, OnALineBreaker) {
    const TapCase& c = GetParam();
    Board& board = Play({"1 2 3", "4 R5 6", "1 2 3"});
    Item& breaker = *Piece(1, 1);
    Tap(1, 1);
    breaker.drag = false;
    c.change(board, breaker);
    Frames(c.gapFrames - 2);
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_EQ(board.moveLeft, c.fires ? 19 : 20);
    if (c.fires) {
        EXPECT_TRUE(breaker.destroying);
    }
}

void Nothing(Board&, Item&) {}

INSTANTIATE_TEST_SUITE_P(
    Taps, DoubleTapTest,
    ::testing::Values(
        TapCase{"ThreeTenthsApart", 18, Nothing, true},
        TapCase{"JustInsideTheWindow", 23, Nothing, true},
        TapCase{"HalfASecondApart", 30, Nothing, false},
        TapCase{"Swapping", 18, [](Board&, Item& p) { p.swapping = true; }, false},
        TapCase{"ReservedByAMonsterMove", 18, [](Board&, Item& p) { p.prepareToMove = true; },
                false},
        TapCase{"OnARoad", 18, [](Board& b, Item& p) { b.roadMoveItemList.push_back(&p); }, false},
        TapCase{"Destroying", 18, [](Board&, Item& p) { p.destroying = true; }, false}));

TEST_F(SwapFixture, SecondPressAfterTheWindowStartsADrag) {
    Board& board = Play({"1 2 3", "4 R5 6", "1 2 3"});
    Tap(1, 1);
    Frames(28);
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_TRUE(Piece(1, 1)->drag);
    EXPECT_TRUE(Piece(1, 1)->inShakeScale);
    EXPECT_EQ(board.moveLeft, 20);
}

TEST_F(SwapFixture, DoubleTapOnAPlainPieceDoesNothing) {
    Board& board = Play({"1 2 3", "4 5 6", "1 2 3"});
    Tap(1, 1);
    Tap(1, 1);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_FALSE(Piece(1, 1)->destroying);
    EXPECT_FALSE(board.swapLock);
}

TEST_F(SwapFixture, LoneLineBreakerFiresOnOnePress) {
    Board& board = Play({"s1 s1 s1", "s1 C2 s1", "s1 s1 s1"});
    Item* breaker = Piece(1, 1);
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_TRUE(breaker->destroying);
}

// A tapped bomb is armed: it ignores the tap's own removal, blasts from its
// timer, leaves an armed copy in its cell and that copy blasts a second later.
TEST_F(SwapFixture, TappedBombBlastsTwice) {
    Board& board = Play({"s3 s3 s3", "s3 B2 s3", "s3 s3 s3"});
    const Ref<Item> bomb(Piece(1, 1));
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_TRUE(bomb->isSecondBomb);
    // Made in the build's frame, 31 frames before the tap, it blasts in the
    // first frame in which it is over a second old.
    EXPECT_EQ(FramesUntil([&] { return bomb->destroying; }), 30);
    ASSERT_NE(FramesUntil([&] { return Piece(1, 1) != bomb.get(); }), -1);
    EXPECT_EQ(FramesUntil([&] { return Piece(1, 1) != nullptr; }), 0);
    const Ref<Item> copy(Piece(1, 1));
    EXPECT_TRUE(copy->IsBombBreaker());
    EXPECT_TRUE(copy->isSecondBomb);
    // The copy's clock starts at 0: over a second is 61 frames.
    EXPECT_EQ(FramesUntil([&] { return !copy || copy->destroying; }), 61);
    EXPECT_EQ(board.moveLeft, 19);
}

}  // namespace
}  // namespace crumble
