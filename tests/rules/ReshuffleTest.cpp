/*
 * These tests drive a board of the match game through its handling of a position without moves. A
 * delayed hint check or the end of a turn finds the board stuck, a gate decides whether it may be
 * reshuffled, and the reshuffle swaps out plain pieces while the board's state is held. They build
 * small boards from rows of tokens, then step frames and read the board's state, hint counter and
 * pieces. The timing matters: a reshuffle soon after another also plants a bomb, so the frames run
 * between two calls are part of the test.
 */
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "rules/HintFixture.h"

namespace crumble {
namespace {

using test::HintFixture;

// No line and no move anywhere: every check and every end of turn finds the
// board stuck.
const std::vector<std::string> kStuck = {"1 2 3", "2 3 1", "3 1 2"};
// The tests count this text in the log, so its wording must follow what the board logs, odd
// spelling included.
constexpr const char* kBusyMessage = "Can't Regenerate Because There some item dropping";

class ReshuffleTest : public HintFixture {
protected:
    // The coroutine runs up to its first wait inside this call, which is why tests can read the
    // gate's decision right afterwards without running a frame.
    void StartGate() { board().StartRoutine(board().NoMatchesRegenerateCoroutine()); }

    int Count(ItemType kind) {
        int count = 0;
        // Both the cell and its item may be null, so a gap in the board or an empty cell counts as
        // nothing.
        for (const Ref<Node>& cell : board().nodes)
            if (cell && cell->item && cell->item->type == kind) ++count;
        return count;
    }
};

// --- the delayed hint check ----------------------------------------------------------------

TEST_F(ReshuffleTest, AStuckBoardIsReshuffledThreeAndAFifthSecondsAfterTheCheckStarts) {
    Build(kStuck);
    board().Hint();
    // The counter stands at 1 while a check is under way and is back at 0 once it has ended.
    EXPECT_EQ(board().hintCall, 1);
    // The state is read one frame short of the full delay and again one frame past it, which pins
    // the moment down without depending on the exact frame.
    Frames(kCheckFrames - 1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    Frames(2);
    EXPECT_EQ(board().state, GameState::NoMatchesRegenerate);
    EXPECT_EQ(board().hintCall, 0);
}

TEST_F(ReshuffleTest, ACheckThatStartsWhileAnotherRunsEndsAtOnce) {
    Build(kStuck);
    board().Hint();
    // The second call must not leave the counter at 2, nor may its early end disturb the first
    // check, which still reshuffles on time.
    board().Hint();
    EXPECT_EQ(board().hintCall, 1);
    Frames(kCheckFrames + 1);
    EXPECT_EQ(board().state, GameState::NoMatchesRegenerate);
    EXPECT_EQ(board().hintCall, 0);
}

TEST_F(ReshuffleTest, ACheckWaitsForTheSwapLockInThreeSecondSteps) {
    Build(kStuck);
    board().swapLock = true;
    board().Hint();
    Frames(4 * kFramesPerSecond);  // the first wait ends at 3 s with the lock still set
    board().swapLock = false;
    // Together with the 4 s already run this comes to 6.2 s less one frame. At 60 frames a second
    // that is 240 + 131 = 371 frames, with the reshuffle expected around frame 372.
    Frames(6 * kFramesPerSecond + kFramesPerSecond / 5 - 4 * kFramesPerSecond - 1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    Frames(2);  // the second wait ends at 6 s, the search 0.2 s later
    EXPECT_EQ(board().state, GameState::NoMatchesRegenerate);
}

TEST_F(ReshuffleTest, ACheckThatMeetsAFallingPieceTellsSoAndTheNextCheckRunsNormally) {
    Build(kStuck);
    // The flag makes the piece busy, so the check logs the message and gives up instead of
    // reshuffling. The counter must still return to 0, or the later check would end at once.
    Piece(0, 0)->destroying = true;
    board().Hint();
    Frames(kCheckFrames + 1);
    EXPECT_EQ(log.Count(Log::Level::Info, {kBusyMessage}), 1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_EQ(board().hintCall, 0);
    Piece(0, 0)->destroying = false;
    board().Hint();
    Frames(kCheckFrames + 1);
    EXPECT_EQ(board().state, GameState::NoMatchesRegenerate);
}

TEST_F(ReshuffleTest, ACheckThatFindsAMoveLeavesTheBoardAlone) {
    // Swapping the 1 at the right of the middle row with the 2 below it fills the bottom row with
    // 1s. The hint therefore holds three pieces and no reshuffle follows.
    Build({"1 2 3", "2 3 1", "1 1 2"});
    board().Hint();
    Frames(kCheckFrames + 1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_EQ(board().hintCall, 0);
    EXPECT_EQ(Hinted().size(), 3u);
}

TEST_F(ReshuffleTest, TheEndOfATurnOnAStuckBoardReshufflesItOneSecondLater) {
    Build({"1 2 3", "2 3 1", "1 1 2"});
    board().FindMatches();
    // A board that still has a move gives the length of a turn's own work. Measuring it here keeps
    // that number out of the test, so the comparison below sees just the extra second.
    const int withAMove = FramesUntil([&] { return board().resolvePasses == 0; });
    GameObject::Destroy(&board().gameObject());
    // A frame passes between destroying the first board and building the second, so that the two
    // do not overlap.
    Frames(1);
    Build(kStuck);
    board().FindMatches();
    const int stuck = FramesUntil([&] { return board().state != GameState::WaitUserSwap; });
    EXPECT_EQ(stuck, withAMove + kFramesPerSecond);
    EXPECT_EQ(board().state, GameState::NoMatchesRegenerate);
}

// --- the gate ------------------------------------------------------------------------------

struct GateCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
    // what they change through the board.
    void (*prepare)(Board&);
    bool passes;
    bool tells;  // logs that pieces are busy
    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // its raw bytes.
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class GateTest : public ReshuffleTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, TheGatePassesOnlyASettledBoardWaitingForASwap) {
    Build(kStuck);
    GetParam().prepare(board());
    // Read after the preparation, because some cases change the state themselves: a refused gate
    // in the bonus phase must leave BonusTime, not WaitUserSwap.
    const GameState before = board().state;
    StartGate();
    EXPECT_EQ(board().state, GetParam().passes ? GameState::NoMatchesRegenerate : before);
    EXPECT_EQ(log.Count(Log::Level::Info, {kBusyMessage}), GetParam().tells ? 1 : 0);
}

// Busy pieces are the refusals that get logged. A flight under way or a state other than waiting
// for a swap turns the gate away silently.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateTest,
    ::testing::Values(
        GateCase{"ASettledBoard", [](Board&) {}, true, false},
        GateCase{"AFlightUnderWay", [](Board& b) { b.SetFlyingItem(1); }, false, false},
        GateCase{"AFallingPiece", [](Board& b) { b.GetNode(1, 1)->item->dropping = true; }, false,
                 true},
        GateCase{"APieceBeingDestroyed", [](Board& b) { b.GetNode(2, 2)->item->destroying = true; },
                 false, true},
        GateCase{"TheBonusPhase", [](Board& b) { b.state = GameState::BonusTime; }, false, false},
        GateCase{"AReshuffleRunning", [](Board& b) { b.state = GameState::NoMatchesRegenerate; },
                 false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the reshuffle -------------------------------------------------------------------------

TEST_F(ReshuffleTest, TheReshuffleHoldsItsStateForOnePointTwoSecondsAndHidesTheExitMarkers) {
    Build(kStuck);
    // The marker is created by hand and added to the board's list, so the test can watch it being
    // hidden at once and shown again at the end.
    GameObject* marker = GameObject::Create("exit");
    board().map_exit_symbols.emplace_back(marker);
    StartGate();
    EXPECT_FALSE(marker->activeSelf());
    Frames(kReshuffleFrames - 1);
    EXPECT_EQ(board().state, GameState::NoMatchesRegenerate);
    Frames(1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(ReshuffleTest, ALevelDecidedDuringTheReshuffleKeepsItsPhase) {
    Build(kStuck);
    StartGate();
    // The level ends while the reshuffle is still waiting. Its last step must not put WaitUserSwap
    // over a state that someone else has set meanwhile.
    board().state = GameState::GameWin;
    Frames(kReshuffleFrames + 1);
    EXPECT_EQ(board().state, GameState::GameWin);
}

// Which pieces the reshuffle makes anew (a plain piece in their cell, popped
// in), and which it leaves where they stood.
struct KeepCase {
    const char* name;
    std::string token;
    ItemType placed;  // a kind the picture cannot draw, or None
    bool shell;       // the piece carries a moving-oil shell
    // True when the old piece must be gone and a plain one stand in its cell; false when the very
    // same object must remain.
    bool renewed;
    friend void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }
};

class KeepOrRenewTest : public ReshuffleTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepOrRenewTest, PlainPiecesAreMadeAnewAndEverythingElseStays) {
    // Stones all round, so no line the new pieces make touches the piece.
    BuildWith(OnStones(3, 3, {{1, 1, GetParam().token}}),
              GetParam().placed == ItemType::None ? std::vector<Placed>{}
                                                  : std::vector<Placed>{{1, 1, GetParam().placed}});
    // The shell goes on after the build, since the token describes just the piece inside it.
    if (GetParam().shell) Shell(*Piece(1, 1), 1);
    // The handle turns false once its piece is destroyed, so renewal is detected without comparing
    // a new piece's address with a dead one's.
    const Ref<Item> before(Piece(1, 1));
    // Copied now because the piece may no longer exist after the reshuffle. A kept piece must also
    // keep its kind, not merely its address.
    const ItemType kind = before->type;
    StartGate();
    Frames(kReshuffleFrames + 1);
    const Item* now = Piece(1, 1);
    ASSERT_NE(now, nullptr);
    if (GetParam().renewed) {
        EXPECT_FALSE(before);
        EXPECT_TRUE(now->IsCookie());
    } else {
        EXPECT_EQ(now, before.get());
        EXPECT_EQ(now->type, kind);
    }
    EXPECT_EQ(Piece(0, 0)->type, ItemType::Stone1Layer);
}

// Neighbouring cases differ in one property. A cat stays but a cat in a shell is renewed, and a
// plain 3 is renewed but a locked 3 stays, so the shell and the lock outweigh the kind of piece.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KeepOrRenewTest,
    ::testing::Values(KeepCase{"APlainPiece", "3", ItemType::None, false, true},
                      KeepCase{"AFish", "F2", ItemType::None, false, true},
                      KeepCase{"APlainPieceInAShell", "3", ItemType::None, true, true},
                      KeepCase{"ACatInAShell", "K1", ItemType::None, true, true},
                      KeepCase{"ACat", "K1", ItemType::None, false, false},
                      KeepCase{"ALineBreaker", "C4", ItemType::None, false, false},
                      KeepCase{"ABomb", "B2", ItemType::None, false, false},
                      KeepCase{"TheColourPiece", "S", ItemType::None, false, false},
                      KeepCase{"AnEgg", "E5", ItemType::None, false, false},
                      KeepCase{"ATimeBomb", "T3", ItemType::None, false, false},
                      KeepCase{"AMonster", "M", ItemType::None, false, false},
                      KeepCase{"ACoconut", "N1", ItemType::None, false, false},
                      KeepCase{"AMovableStone", "3", ItemType::MoveStaticStone1, false, false},
                      KeepCase{"ALockedPlainPiece", "3/l1", ItemType::None, false, false},
                      KeepCase{"Chocolate", "X", ItemType::None, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ReshuffleTest, TheFirstReshufflePlantsNoBombAndASecondWithinTenSecondsPlantsOne) {
    Build({"1 2 3 4", "2 3 4 1", "H2 4 1 2", "4 1 2 3"}, 4);
    // Calling the reshuffle directly goes round the gate, so the tests choose the interval between
    // two reshuffles themselves.
    board().StartRoutine(board().NoMatchesRegenerate({}));
    EXPECT_EQ(Count(ItemType::Cookie1BombBreaker), 0);
    // Nine seconds leave the first reshuffle long finished but still within the ten seconds in
    // which the next one plants a bomb.
    Frames(kFramesPerSecond * 9);
    board().StartRoutine(board().NoMatchesRegenerate({}));
    EXPECT_EQ(Count(ItemType::Cookie1BombBreaker), 1);
    EXPECT_EQ(Piece(2, 0)->type, ItemType::HardStone);
    // The bomb may land in different cells, so the loop looks for it and then checks its colour
    // and that its cell can hold a piece.
    for (const Ref<Node>& cell : board().nodes) {
        const Item* piece = cell->item.get();
        if (!piece || piece->type != ItemType::Cookie1BombBreaker) continue;
        EXPECT_EQ(piece->color, 1) << "the bomb has the colour its kind names";
        EXPECT_TRUE(cell->CanStoreItem());
    }
}

TEST_F(ReshuffleTest, AReshuffleTenSecondsAfterTheLastPlantsNoBomb) {
    Build({"1 2 3 4", "2 3 4 1", "3 4 1 2", "4 1 2 3"}, 4);
    board().StartRoutine(board().NoMatchesRegenerate({}));
    // One frame past ten seconds, at which the earlier reshuffle no longer counts and the board is
    // treated as on a first one.
    Frames(kFramesPerSecond * 10 + 1);
    board().StartRoutine(board().NoMatchesRegenerate({}));
    EXPECT_EQ(Count(ItemType::Cookie1BombBreaker), 0);
}

TEST_F(ReshuffleTest, ABoardWithoutACellForTheBombStillReshuffles) {
    Build({"H1 H1", "H1 H1"});
    StartGate();
    // The extra frame brings the state back to WaitUserSwap, without which the second gate would
    // refuse. The second reshuffle then starts within ten seconds, so a bomb is due but finds no
    // cell.
    Frames(kReshuffleFrames + 1);
    StartGate();
    Frames(kReshuffleFrames + 1);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_EQ(Count(ItemType::Cookie1BombBreaker), 0);
}

TEST_F(ReshuffleTest, AStuckBoardComingOutStuckAgainGetsABombToTap) {
    // Two colours on alternating cells: whatever the reshuffle draws from
    // them, the stones between keep any three from lining up.
    Build({"1 s1 2", "s1 1 s1", "2 s1 1"}, 2);
    // With this set, the first reshuffle of the test already counts as a repeated one and plants
    // the bomb.
    board().lastNoMatchTime = 0;  // a reshuffle a moment ago
    StartGate();
    EXPECT_EQ(Count(ItemType::Cookie1BombBreaker), 1);
    Frames(kReshuffleFrames + 1);
    EXPECT_TRUE(board().FindHint());
    // A hint of one piece means a tap, where a swap hint names the three pieces of the coming
    // line.
    ASSERT_EQ(board().hintItems.size(), 1u);
    EXPECT_EQ(board().hintItems[0]->type, ItemType::Cookie1BombBreaker);
}

}  // namespace
}  // namespace crumble
