#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/TurnFixture.h"

namespace crumble {
namespace {

using test::TurnFixture;

// A board without a line: a pass finds nothing and goes straight through its
// waits to the end of the turn.
const std::vector<std::string> kStill = {"1 2 3", "2 3 1", "3 1 2"};
// No line either, but a move (the bottom row's 2 up): the end of its turn
// does not wait to reshuffle a board left without one.
const std::vector<std::string> kStillWithAMove = {"1 2 3", "2 3 1", "1 1 2"};
// The same with a time bomb in the corner.
const std::vector<std::string> kStillWithTimeBomb = {"1 2 3", "2 3 1", "3 1 T3"};

class TurnLoopTest : public TurnFixture {
protected:
    // Frames until the condition holds; fails the test when it never does.
    template <class Done>
    int Until(Done done, int limit = 60 * App::kFramesPerSecond) {
        const int frames = FramesUntil(done, limit);
        EXPECT_NE(frames, -1);
        return frames;
    }
};

void AddTarget(LevelLoader& level, int amount) {
    level.gameTargetData.push_back(
        std::make_unique<GameTarget>(GameTargetType::Cookie, 1, amount, ""));
}

Item& TimeBomb(Board& board) {
    return *board.GetNode(2, 2)->item;
}

// --- the gate
// ------------------------------------------------------------------

TEST_F(TurnLoopTest, TwoPassesTakeTurnsAtTheGateAndOnlyTheFirstEndsTheTurn) {
    Build(kStillWithAMove);
    board().timeMode = true;  // its end of turn waits 0.5 s, so the second pass meets it there
    board().timeLeft = 30;
    board().FindMatches();
    board().FindMatches();
    EXPECT_EQ(board().resolvePasses, 2);
    Until([&] { return board().matchCount == 1; });
    // The second pass reached the gate in the same frame and stopped there.
    EXPECT_EQ(board().resolvePasses, 1);
    EXPECT_TRUE(board().swapLock);
    int most = board().matchCount;
    const int inside = Until([&] {
        most = std::max(most, board().matchCount);
        return board().resolvePasses == 0;
    });
    EXPECT_EQ(most, 1);
    EXPECT_EQ(inside, 30);  // 0.5 s
    EXPECT_EQ(board().matchCount, 0);
    EXPECT_FALSE(board().swapLock);
}

TEST_F(TurnLoopTest, APassIsDroppedWhileABreakerEffectRuns) {
    Build({"1 1 1 2"});
    board().inBreakerEffect = true;
    board().FindMatches();
    EXPECT_EQ(board().resolvePasses, 0);
    EXPECT_FALSE(board().swapLock);
    Frames(60);
    EXPECT_EQ(Picture(), std::vector<std::string>{"1 1 1 2"});
}

TEST_F(TurnLoopTest, TheLastFlightLandingStartsAPass) {
    Build(kStill);
    board().SetFlyingItem(1);
    EXPECT_EQ(board().resolvePasses, 0);
    board().SetFlyingItem(0);
    EXPECT_EQ(board().resolvePasses, 1);
    EXPECT_TRUE(board().swapLock);
    ASSERT_NE(Settle(), -1);
    EXPECT_FALSE(board().swapLock);
}

// --- every exit of the end of turn
// ----------------------------------------------------

struct ExitCase {
    const char* name;
    std::function<void(LevelLoader&, Board&)> setup;
    GameState state;
    bool swapLock;
    bool stopTimer = false;
    bool timeBombTimeOver = false;
    bool causeBySwapKept = false;  // the move search and chocolate step did not run
    int framesAfterGate = 0;       // from the gate to the pass's end
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnExitTest : public TurnLoopTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TurnExitTest, LeavesTheBoardAsTheExitSays) {
    const ExitCase& c = GetParam();
    Build(kStillWithTimeBomb);
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    TimeBomb(board()).timebombNumber = 3;
    board().findMatchesCauseBySwap = true;
    c.setup(level(), board());
    board().FindMatches();
    // The gate: the first frame in which the pass is inside its end of turn
    // (or has already left it).
    Until([&] { return board().resolvePasses == 0 || board().matchCount > 0; });
    const int afterGate = Until([&] { return board().resolvePasses == 0; });
    EXPECT_EQ(afterGate, c.framesAfterGate);
    EXPECT_EQ(board().state, c.state);
    EXPECT_EQ(board().swapLock, c.swapLock);
    EXPECT_EQ(board().matchCount, 0);
    EXPECT_EQ(board().stopTimer, c.stopTimer);
    EXPECT_EQ(board().timeBombTimeOver, c.timeBombTimeOver);
    EXPECT_EQ(board().findMatchesCauseBySwap, c.causeBySwapKept);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, TurnExitTest,
    ::testing::Values(ExitCase{"AMovesLevelEndsItsTurn", [](LevelLoader&, Board&) {},
                               GameState::WaitUserSwap, false},
                      ExitCase{"NoMoveLeftSkipsTheMoveSearchAndChocolate",
                               [](LevelLoader&, Board& b) { b.moveLeft = 0; },
                               GameState::WaitUserSwap, false, false, false, true},
                      ExitCase{"ABusyStateRunsNoStepAndNeverTakesMatchCountBelowZero",
                               [](LevelLoader&, Board& b) { b.state = GameState::BonusTime; },
                               GameState::BonusTime, false, false, false, true},
                      ExitCase{"ATimedLevelWithTimeLeftEndsItsTurnHalfASecondLater",
                               [](LevelLoader&, Board& b) {
                                   b.timeMode = true;
                                   b.timeLeft = 30;
                               },
                               GameState::WaitUserSwap, false, false, false, false, 30},
                      ExitCase{"OutOfTimeWithEveryTargetMetIsWon",
                               [](LevelLoader&, Board& b) {
                                   b.timeMode = true;
                                   b.timeLeft = 0;
                               },
                               GameState::GameWin, true, true, false, true, 30},
                      ExitCase{"OutOfTimeWithATargetOpenIsFailed",
                               [](LevelLoader& l, Board& b) {
                                   b.timeMode = true;
                                   b.timeLeft = 0;
                                   AddTarget(l, 3);
                               },
                               GameState::GameFailed, false, true, false, true, 30},
                      ExitCase{"AnExpiredTimeBombFailsTheLevel",
                               [](LevelLoader&, Board& b) { TimeBomb(b).timebombNumber = 0; },
                               GameState::GameFailed, true, true, true, false, 6},
                      ExitCase{"AnExpiredTimeBombFailsALevelWithNoMoveLeft",
                               [](LevelLoader&, Board& b) {
                                   b.moveLeft = 0;
                                   TimeBomb(b).timebombNumber = 0;
                               },
                               GameState::GameFailed, true, true, true, true, 6}),
    [](const ::testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

// --- cascades and the praise word
// ------------------------------------------------------

// Column 0's three 4s clear; the 1 above falls next to the two 1s of the
// bottom row, which then clears as a cascade. The 5 in the corner leaves the
// board a move (the bottom row's 5 into column 2), so no reshuffle follows.
const std::vector<std::string> kOneCascade = {"1 2 5", "4 3 5", "4 5 2", "4 1 1"};

TEST_F(TurnLoopTest, ACascadeCountsAComboAndStartsThePraiseSpacing) {
    Build(kOneCascade);
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    Frames(7 * 60);                     // past the 6 s spacing from the level's start
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    // Column 0 has no spawner: the 2 beside it slides down into it.
    EXPECT_EQ(Picture(), (std::vector<std::string>{"_ _ _", "_ _ 5", "_ 3 5", "2 5 2"}));
    EXPECT_EQ(board().turnCombo, 1);
    EXPECT_GT(board().timeLastShowComboWord, 7.0f);
}

TEST_F(TurnLoopTest, APassWithoutACascadeCountsNoComboAndLeavesTheSpacing) {
    Build({"1 1 1 2"});
    Frames(7 * 60);
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(board().turnCombo, 0);
    EXPECT_EQ(board().timeLastShowComboWord, 0.0f);
}

TEST_F(TurnLoopTest, ThePraiseWaitsMoreThanSixSecondsFromTheLast) {
    Build(kOneCascade);
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    board().FindMatches();              // within 6 s of the level's start
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(board().turnCombo, 1);
    EXPECT_EQ(board().timeLastShowComboWord, 0.0f);
}

// --- a plain line's whole pass ---------------------------------------------------------

// Row 0 holds the spawners: the line of row 1 clears, row 0 falls into it and
// new pieces enter above. The two columns on the right keep a move (the 4 on
// the top right down), so the turn ends without waiting to reshuffle.
TEST_F(TurnLoopTest, APlainLinesPassDestroysRefillsAndEndsTheTurnOnTime) {
    Build({"2 3 4 5 4", "1 1 1 4 1"}, 6, [](LevelLoader& level) {
        level.spawnerTileData = {0, 1, 2};
    });
    const Ref<Item> first = Piece(1, 0);
    board().FindMatches();
    EXPECT_TRUE(board().swapLock);
    const int scanned = Until([&] { return first && first->destroying; });
    const int destroyed = Until([&] { return board().DestroyingItem() == 0; });
    const int fell = Until([&] { return Picture()[1] == "2 3 4 4 1"; });
    const int settled = Until([&] { return board().DroppingItem() == 0; });
    const int ended = Until([&] { return !board().swapLock; });
    EXPECT_EQ(scanned, 2);     // the pass's first 0.02 s
    EXPECT_EQ(destroyed, 21);  // the 0.35-s destroy animation
    EXPECT_EQ(fell, 3);        // the next poll, 0.02 s, then the refill starts the falls
    EXPECT_EQ(settled, 17);    // one cell down, the new pieces entering above
    EXPECT_EQ(ended, 1);       // the next poll finds nothing falling: the end of turn
    EXPECT_EQ(Picture()[1], "2 3 4 4 1");
    EXPECT_EQ(board().score, 9);
    EXPECT_EQ(board().matchCount, 0);
    EXPECT_EQ(board().resolvePasses, 0);
}

// --- the watchdog
// -----------------------------------------------------------------------

TEST_F(TurnLoopTest, APassHeldForThirtySecondsSaysOnceWhatHoldsIt) {
    Build(kStill);
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    board().SetFlyingItem(1);           // a flight that never lands
    board().FindMatches();
    Frames(29 * 60);
    EXPECT_EQ(log.Count("has not settled"), 0);
    Frames(2 * 60);
    EXPECT_EQ(log.Count("a resolve pass waits for flyingItem"), 1);
    EXPECT_EQ(log.Count("flyingItem 1,"), 1);
    Frames(30 * 60);
    EXPECT_EQ(log.Count("has not settled"), 1);
    board().SetFlyingItem(0);
    ASSERT_NE(Settle(), -1);
    EXPECT_FALSE(board().swapLock);
}

}  // namespace
}  // namespace crumble
