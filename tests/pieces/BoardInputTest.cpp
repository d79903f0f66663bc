/*
 * Feeds pointer and key presses to a running board and checks how it answers: which presses arm a
 * drag, how a drag becomes a swap, how tapped pieces shake, and how tools and lessons change a
 * tap. Input is injected first and takes effect in the next frame, so a press is followed by
 * Frames(1) before anything is checked. Tests that press twice to get two separate taps release in
 * between and wait kPastDoubleTap frames. Boards start with 20 moves, so the move count shows
 * whether a tap or drag was charged.
 */
#include <string>
#include <vector>

#include "pieces/MovableOil.h"
#include "pieces/SwapFixture.h"

namespace crumble {
namespace {

using test::SwapFixture;

// --- which presses arm a drag ---------------------------------------------------------

struct GateCase {
    const char* name;
    // Called once the board is in play and before the press, to set up the one condition under
    // test. The lambdas in the table capture nothing, so they convert to this plain function
    // pointer.
    void (*change)(Board& board, Item& pressed);
    bool drags;  // the press on the middle piece arms its drag
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

class InputGateTest : public SwapFixture, public ::testing::WithParamInterface<GateCase> {
protected:
    // The callback is held by Input and not by the fixture, so it is taken out here to keep one
    // case from blocking presses in the next.
    void TearDown() override { Input::SetPointerOverUI(nullptr); }
};

TEST_P(InputGateTest, PressOnAPlainPiece) {
    const GateCase& c = GetParam();
    Board& board = Play({"1 2 3", "4 5 6", "1 2 3"});
    Item& piece = *Piece(1, 1);
    c.change(board, piece);
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_EQ(piece.drag, c.drags);
    // Written as an equality so that it checks both ways: a refused press must not be remembered
    // as the clicked piece either.
    EXPECT_EQ(board.previourClickItem.get() == &piece, c.drags);
    if (c.drags) {
        EXPECT_EQ(piece.mousePosition.x, At(1, 1).x);
    }
}

void Nothing(Board&, Item&) {}

// Puts the piece one cell above its own, falling back into it.
void Lift(Item& piece) {
    // The target is the cell itself, taken from the node and not from the piece, which is moved up
    // 2 units (one cell) on the next line.
    const Vector3 home = piece.node->transform().position();
    piece.transform().SetPosition(piece.transform().position() + Vector3{0, 2, 0});
    piece.SetTargetPosition(home);
    piece.dropping = true;
}

// Each case differs from the plain press in one condition. NoMoveLeft and OneMoveLeft mark the
// limit: 0 refuses and 1 arms. In ColumnBelowStillFalling the pressed piece is at rest and the one
// beneath it, at (2, 1), is lifted, which is enough to refuse.
INSTANTIATE_TEST_SUITE_P(
    Gates, InputGateTest,
    ::testing::Values(
        GateCase{"WaitUserSwap", Nothing, true},
        GateCase{"NoMatchesRegenerate",
                 [](Board& b, Item&) { b.state = GameState::NoMatchesRegenerate; }, false},
        GateCase{"BonusTime", [](Board& b, Item&) { b.state = GameState::BonusTime; }, false},
        GateCase{"GameFailed", [](Board& b, Item&) { b.state = GameState::GameFailed; }, false},
        GateCase{"GameWin", [](Board& b, Item&) { b.state = GameState::GameWin; }, false},
        GateCase{"ColourPieceEffectRunning", [](Board& b, Item&) { b.inRainbowDestroy = true; },
                 false},
        GateCase{"NoMoveLeft", [](Board& b, Item&) { b.moveLeft = 0; }, false},
        GateCase{"OneMoveLeft", [](Board& b, Item&) { b.moveLeft = 1; }, true},
        GateCase{"PointerOverTheInterface",
                 [](Board&, Item&) { Input::SetPointerOverUI([] { return true; }); }, false},
        GateCase{"ToolArmed", [](Board& b, Item&) { b.boosterType = BoosterType::SingleDestroy; },
                 false},
        GateCase{"BackKeyWithThePress", [](Board&, Item&) { Input::InjectKeyDown(Key::Escape); },
                 true},
        GateCase{"PieceFalling", [](Board&, Item& p) { Lift(p); }, false},
        GateCase{"PieceDestroying", [](Board&, Item& p) { p.destroying = true; }, false},
        GateCase{"PieceSwapping", [](Board&, Item& p) { p.swapping = true; }, false},
        GateCase{"PieceReserved", [](Board&, Item& p) { p.prepareToMove = true; }, false},
        GateCase{"PieceOnARoad", [](Board& b, Item& p) { b.roadMoveItemList.push_back(&p); },
                 false},
        GateCase{"PieceInAShell",
                 [](Board&, Item& p) { p.movableOil = p.gameObject().AddComponent<MovableOil>(); },
                 false},
        GateCase{"ColumnBelowStillFalling", [](Board& b, Item&) { Lift(*b.GetNode(2, 1)->item); },
                 false},
        // A press within the double-tap window of the last one is a tap, not a drag.
        GateCase{"SecondPressOfADoubleTap",
                 [](Board& b, Item&) { b.clickTime = static_cast<float>(Time::time()); }, false}));

TEST_F(SwapFixture, ReleaseEndsTheDrag) {
    Board& board = Play({"1 2 3", "4 5 6", "1 2 3"});
    Item& piece = *Piece(1, 1);
    PressAt(At(1, 1));
    Frames(1);
    ASSERT_TRUE(piece.drag);
    // The pointer is let go over a diagonal cell. That must end the drag without choosing a swap
    // partner or costing a move.
    ReleaseAt(At(0, 0));
    Frames(1);
    EXPECT_FALSE(piece.drag);
    EXPECT_EQ(piece.swapItem.get(), nullptr);
    EXPECT_EQ(board.moveLeft, 20);
}

TEST_F(SwapFixture, PressOnNothingStillCountsForTheDoubleTap) {
    Board& board = Play({"1 _ 3", "4 5 6"});
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_FLOAT_EQ(board.clickTime, static_cast<float>(Time::time()));
}

// A drag past 0.1 world units onto the neighbour's cell swaps the two.
TEST_F(SwapFixture, DragSwapsWithTheNeighbour) {
    Board& board = Play({"1 2 3", "4 5 6"});
    Item* left = Piece(0, 0);
    Item* right = Piece(0, 1);
    PressAt(At(0, 0));
    Frames(1);
    PointerTo(At(0, 1));
    Frames(1);
    EXPECT_EQ(left->swapItem.get(), right);
    EXPECT_TRUE(board.swapLock);
    EXPECT_TRUE(left->swapping);
    // After the slide the cells already hold each other's pieces. The order 2 1 3 makes no line,
    // so this is the halfway point of a swap that will be undone.
    Frames(kSlideFrames);
    EXPECT_EQ(Piece(0, 0), right);  // arrived, no line: on its way back
}

// --- taps ------------------------------------------------------------------------------

TEST_F(SwapFixture, PressOnAStoneShakesItInPlace) {
    Board& board = Play({"1 s2 3"});
    Item& stone = *Piece(0, 1);
    const Vector3 home = stone.transform().position();
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_TRUE(stone.inShakeScale);
    EXPECT_FALSE(stone.drag);
    // A second press during the shake adds nothing more.
    ReleaseAt(At(0, 1));
    // Lets the release be handled and the double-tap window pass, so the next press counts as a
    // new one while the shake is still running.
    Frames(kPastDoubleTap);
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_TRUE(stone.inShakeScale);
    const int frames = FramesUntil([&] { return !stone.inShakeScale; });
    // 0.6 s is 36 frames at 60 per second. Since the frame of the first press, kPastDoubleTap + 1
    // frames have gone by. A second press that restarted the shake would make this number larger.
    EXPECT_EQ(frames, 36 - kPastDoubleTap - 1);  // 0.6 s from the first press
    EXPECT_EQ(stone.transform().position(), home);
    EXPECT_EQ(board.moveLeft, 20);
}

TEST_F(SwapFixture, PressOnAMovablePieceSqueezesIt) {
    Play({"1 2 3"});
    Item& piece = *Piece(0, 1);
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_TRUE(piece.inShakeScale);
    const int frames = FramesUntil([&] { return !piece.inShakeScale; });
    // 0.35 * 60 = 21 frames, after which the scale must be back at exactly one.
    EXPECT_EQ(frames, 21);  // 0.35 s from the press
    EXPECT_EQ(piece.transform().localScale(), Vector3::one());
}

TEST_F(SwapFixture, ColourPieceAloneOnlyShakes) {
    Board& board = Play({"s1 S s1"});
    // Stones on both sides leave the colour piece nothing to work on, so the tap may shake it but
    // must not take a move or lock swapping.
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_TRUE(Piece(0, 1)->inShakeScale);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_FALSE(board.swapLock);
}

TEST_F(SwapFixture, DeveloperUpArrowAddsFiveMoves) {
    Board& board = Play({"1 2 3"});
    Input::InjectKeyDown(Key::Up);
    Frames(1);
    EXPECT_EQ(board.moveLeft, 25);
}

// --- tool taps ---------------------------------------------------------------------------

struct ToolCase {
    const char* name;
    BoosterType tool;
    std::string token;
    bool accepts;
};

void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.name;
}

class ToolTest : public SwapFixture, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolTest, AcceptsThePiece) {
    const ToolCase& c = GetParam();
    // The piece under test is put at (0, 0), and the plain 1 beside it only fills the row.
    Play({c.token + " 1"});
    EXPECT_EQ(Board::ToolAccepts(c.tool, *Piece(0, 0)), c.accepts);
}

constexpr BoosterType kHammer = BoosterType::SingleDestroy;
constexpr BoosterType kBomb = BoosterType::BombDestroy;
constexpr BoosterType kSame = BoosterType::SameDestroy;

// The hammer takes stones and colour pieces but no cat. SameDestroy takes plain pieces, line
// breakers, bombs and time bombs, and refuses stones, cats, colour pieces and fish.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolTest,
    ::testing::Values(
        ToolCase{"HammerPlain", kHammer, "2", true},
        ToolCase{"HammerColourPiece", kHammer, "S", true},
        ToolCase{"HammerCat", kHammer, "K1", false}, ToolCase{"HammerStone", kHammer, "s2", true},
        ToolCase{"BombPlain", kBomb, "2", true}, ToolCase{"BombCat", kBomb, "K2", false},
        ToolCase{"SamePlain", kSame, "2", true}, ToolCase{"SameLineBreaker", kSame, "R3", true},
        ToolCase{"SameBomb", kSame, "B3", true}, ToolCase{"SameTimeBomb", kSame, "T3", true},
        ToolCase{"SameStone", kSame, "s1", false}, ToolCase{"SameCat", kSame, "K1", false},
        ToolCase{"SameColourPiece", kSame, "S", false}, ToolCase{"SameFish", kSame, "F1", false}));

TEST_F(SwapFixture, ToolWaitsForTheBoardToBeStill) {
    Board& board = Play({"1 2 3", "4 5 6"});
    board.boosterType = BoosterType::SingleDestroy;
    // An entry in this list makes the board count as busy although nothing is really being
    // destroyed. The press must then leave the hint time alone, and it works once the list is
    // cleared.
    board.listDestroyingItem.push_back(Piece(1, 0));
    const float hint = board.nextHintTime;
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_EQ(board.nextHintTime, hint);
    EXPECT_FALSE(Piece(0, 1)->drag);
    board.listDestroyingItem.clear();
    ReleaseAt(At(0, 1));
    Frames(1);
    PressAt(At(0, 1));
    Frames(1);
    EXPECT_GT(board.nextHintTime, hint);  // the tool was applied: the hint clock starts again
    EXPECT_FALSE(Piece(0, 1)->drag);
}

// A lesson keeps the idle hint away, and a tap on the tool lesson's cell
// waits for the tap on the tool button: the piece there does not fire.
TEST_F(SwapFixture, ToolLessonWaitsForTheToolButton) {
    Board& board = Play({"s1 s1 s1", "s1 C2 s1", "s1 s1 s1"});
    LevelLoader::Instance()->hasHelp = true;
    LevelLoader::Instance()->helpMagicPoint = {1, 1};
    board.inNewbieHelp = true;
    // Makes the hint overdue, so without the lesson it would be due on this frame. The lesson must
    // push it to the current time plus hintInterval.
    board.nextHintTime = 0;
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_FLOAT_EQ(board.nextHintTime, static_cast<float>(Time::time()) + board.hintInterval);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_FALSE(Piece(1, 1)->destroying);
    // Outside the lesson the same press fires it.
    board.inNewbieHelp = false;
    ReleaseAt(At(1, 1));
    // Without this wait the second press could count as a double tap instead of the single tap
    // that fires the piece and takes a move, 20 to 19.
    Frames(kPastDoubleTap);
    PressAt(At(1, 1));
    Frames(1);
    EXPECT_EQ(board.moveLeft, 19);
}

}  // namespace
}  // namespace crumble
