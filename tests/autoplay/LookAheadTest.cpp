/*
 * Tests the choice of a move by playing candidates on copies of the board and comparing what each
 * copy reached. The first part needs no board: it checks the text line that carries a Reach, the
 * order Beats puts on two of them, and how Best picks an index from answers that may be absent.
 * The second part plays real gestures on a small board where the heuristic's favourite and the
 * winning move differ. There the copies must find the win, leave the caller's board alone, and
 * survive a crash in one of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/AutoMove.h"
#include "autoplay/GestureFixture.h"
#include "autoplay/LookAhead.h"
#include "autoplay/MovePicker.h"
#include "board/BoardDump.h"
#include "board/BoardRest.h"
#include "level/GameTarget.h"
#include "support/CaseName.h"

namespace crumble {
namespace {

using test::GestureFixture;

Reach Reached(Reach::End end, int movesLeft, int targetsLeft, int specials, int score) {
    Reach reach;
    reach.end = end;
    reach.movesLeft = movesLeft;
    reach.targetsLeft = targetsLeft;
    reach.specials = specials;
    reach.score = score;
    return reach;
}

// --- what a copy reached, and which is better
// ------------------------------------------

TEST(ReachTest, ItsLineReadsBackAsItself) {
    // The five values all differ, so two fields swapped between writing and reading would show.
    const Reach reach = Reached(Reach::End::Win, 7, 0, 2, 1234);
    EXPECT_EQ(Reach::Read(reach.Line()), reach);
}

struct LineCase {
    const char* what;
    const char* line;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its name;
// without it a failure would show the struct as raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.what;
}

class ReachLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReachLineTest, AnythingElseIsNoAnswer) {
    EXPECT_EQ(Reach::Read(GetParam().line), std::nullopt);
}

// Each case but the empty one is a small change to a line of the word and five numbers. A line
// with a sixth number is refused too, so the reader must check that nothing follows.
INSTANTIATE_TEST_SUITE_P(Lines, ReachLineTest,
                         ::testing::Values(LineCase{"empty", ""},
                                           LineCase{"another word", "rech 1 2 3 4 5"},
                                           LineCase{"a number short", "reach 1 2 3 4"},
                                           LineCase{"more after it", "reach 1 2 3 4 5 6"},
                                           LineCase{"an end out of range", "reach 3 2 3 4 5"},
                                           LineCase{"not a number", "reach 1 two 3 4 5"}),
                         test::CaseName());

struct OrderCase {
    const char* what;
    Reach better;
    Reach worse;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.what;
}

class ReachOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Both directions are asked, since a Beats that was true for any two different reaches would pass
// the first check alone.
TEST_P(ReachOrderTest, TheBetterBeatsTheWorseAndNotTheOtherWay) {
    const OrderCase& c = GetParam();
    EXPECT_TRUE(c.better.Beats(c.worse));
    EXPECT_FALSE(c.worse.Beats(c.better));
}

using End = Reach::End;

// The cases walk down the ranking: how it ended, then moves left if both won, then targets left,
// specials and score. In most of them the worse side leads in something ranked lower, such as 900
// points against 10, so adding the fields up instead of comparing them in turn would fail.
INSTANTIATE_TEST_SUITE_P(
    Orders, ReachOrderTest,
    ::testing::Values(OrderCase{"a win beats an open board with more of everything",
                                Reached(End::Win, 1, 0, 0, 10), Reached(End::Open, 9, 0, 5, 9000)},
                      OrderCase{"an open board beats a loss", Reached(End::Open, 1, 9, 0, 0),
                                Reached(End::Loss, 9, 0, 5, 9000)},
                      OrderCase{"the sooner win", Reached(End::Win, 5, 0, 0, 10),
                                Reached(End::Win, 4, 0, 3, 900)},
                      OrderCase{"fewer targets left", Reached(End::Open, 4, 2, 0, 10),
                                Reached(End::Open, 4, 3, 3, 900)},
                      OrderCase{"moves left count only on a win", Reached(End::Open, 3, 2, 0, 10),
                                Reached(End::Open, 9, 3, 0, 10)},
                      OrderCase{"more specials in hand", Reached(End::Open, 4, 2, 1, 10),
                                Reached(End::Open, 4, 2, 0, 900)},
                      OrderCase{"the score last", Reached(End::Open, 4, 2, 1, 11),
                                Reached(End::Open, 4, 2, 1, 10)}),
    test::CaseName());

// `best` is an index into `reached`, counted with the failed copies included.
struct BestCase {
    const char* what;
    std::vector<std::optional<Reach>> reached;
    std::size_t best;
};

void PrintTo(const BestCase& c, std::ostream* out) {
    *out << c.what;
}

class LookAheadBestTest : public ::testing::TestWithParam<BestCase> {};

TEST_P(LookAheadBestTest, TakesTheFirstOfTheBestAndSkipsFailedCopies) {
    EXPECT_EQ(LookAhead::Best(GetParam().reached), GetParam().best);
}

const Reach kOpen = Reached(End::Open, 5, 3, 0, 100);
// Differs from kOpen only in targets left, 1 against 3, so that alone decides.
const Reach kCloser = Reached(End::Open, 5, 1, 0, 100);

// When no copy answered the result is still 0, the same as for a first copy that won. A caller
// that must tell the two apart has to look at the entry itself.
INSTANTIATE_TEST_SUITE_P(
    Bests, LookAheadBestTest,
    ::testing::Values(BestCase{"a tie keeps the first", {kOpen, kOpen, kOpen}, 0},
                      BestCase{"a better one further down", {kOpen, kOpen, kCloser}, 2},
                      BestCase{"a failed first copy is skipped", {std::nullopt, kOpen}, 1},
                      BestCase{"a failed copy never wins", {kOpen, std::nullopt, kOpen}, 0},
                      BestCase{"no copy answered", {std::nullopt, std::nullopt}, 0}),
    test::CaseName());

// --- the look-ahead on a board
// ---------------------------------------------------------

// The jelly of the top row's first three cells is the last target. The
// heuristic's first choice is the right column's line of five of colour 2 (a
// colour piece, far from the jelly); the top row's line of three of colour 1
// clears the jelly and ends the level.
const std::vector<std::string> kLastTarget = {
    "1/j1 1/j1 4/j1 5 6 2",  //
    "5 6 1 3 4 2",           //
    "3 4 6 1 2 5",           //
    "4 5 3 6 3 2",           //
    "6 3 5 4 6 2",           //
};
// Swaps the 2 at row 2, column 4 with the 5 to its right, which fills column 5 with 2s from top to
// bottom.
const AutoMove kLineOfFive = [] {
    AutoMove move;
    move.i = 2;
    move.j = 4;
    move.dj = 1;
    return move;
}();
// Lifts the 1 at row 1, column 2 into the top row in exchange for the 4, making 1 1 1 on the three
// jelly cells.
const AutoMove kLastThree = [] {
    AutoMove move;
    move.i = 1;
    move.j = 2;
    move.di = -1;
    return move;
}();

// The count of 3 matches the three cells marked /j1 above, so clearing them all in one move meets
// the target.
void ThreeJellyLeft(LevelLoader& level) {
    level.gameTargetData.push_back(std::make_unique<GameTarget>(GameTargetType::Cookie, 1, 3, ""));
}

// The same two cells, whichever of them the move names first.
bool SameCells(const AutoMove& a, const AutoMove& b) {
    // Each cell becomes one number, row * 100 + column, which is unique below 100 columns. Moving
    // (2,4) right and (2,5) left both give the pair 204, 205.
    const auto cells = [](const AutoMove& m) {
        const int from = m.i * 100 + m.j;
        const int to = (m.i + m.di) * 100 + m.j + m.dj;
        return std::pair(std::min(from, to), std::max(from, to));
    };
    return a.kind == b.kind && cells(a) == cells(b);
}

class LookAheadBoardTest : public GestureFixture {
protected:
    static constexpr int kRestLimit = 60 * App::kFramesPerSecond;

    // The move's gesture, then frames until the board is at rest for a new
    // press or the level is decided (won once its bonus starts).
    bool PlayMove(const AutoMove& move) {
        // The gesture runs its own frames first; the limit below counts only the wait after it.
        Gesture(move);
        return FramesUntil(
                   [&] {
                       Board& b = board();
                       return b.state == GameState::BonusTime || b.state == GameState::GameWin ||
                              b.state == GameState::GameFailed ||
                              (BoardRest::AtRest(b) &&
                               Time::time() - b.clickTime >= b.clickInterval);
                   },
                   kRestLimit) != -1;
    }

    // Returns a reference into `moves`, or `wanted` itself when nothing matches, so both must
    // outlive the result. ADD_FAILURE marks the test failed but does not stop it.
    const AutoMove& Find(const std::vector<AutoMove>& moves, const AutoMove& wanted) {
        for (const AutoMove& move : moves)
            if (SameCells(move, wanted)) return move;
        ADD_FAILURE() << wanted.Describe() << " is not listed";
        return wanted;
    }

    MovePicker picker_{1};
};

TEST_F(LookAheadBoardTest, FindsTheMoveThatEndsTheLevelOverTheHeuristicsFirst) {
    Board& board = Play(kLastTarget, 6, 20, ThreeJellyLeft);
    const std::vector<AutoMove> moves = AutoMoves::Legal(board);
    // The premise of the test: if the heuristic already put the winning move first, choosing it
    // would prove nothing about looking ahead. A separate picker is used here, so picker_ is not
    // touched.
    ASSERT_TRUE(SameCells(MovePicker(1).Ranked(board, moves).front(), kLineOfFive));
    const std::string before = BoardDump::Write(board);
    LookAhead lookAhead(4, picker_, [&](const AutoMove& move) { return PlayMove(move); });
    // Its copy ends the level; the heuristic's first leaves jelly.
    const std::vector<std::optional<Reach>> reached =
        lookAhead.Reached(board, {Find(moves, kLineOfFive), Find(moves, kLastThree)});
    // A failed copy has no value, and the lines below dereference both.
    ASSERT_TRUE(reached[0] && reached[1]);
    EXPECT_EQ(reached[1]->end, Reach::End::Win);
    // The level starts with 20 moves, so 19 left means this one move won it.
    EXPECT_EQ(reached[1]->movesLeft, 19);
    EXPECT_EQ(reached[0]->end, Reach::End::Open);
    EXPECT_GT(reached[0]->targetsLeft, 0);
    // Choose gets the whole list of legal moves, so the winner must also make it into the
    // candidates it tries.
    const std::optional<AutoMove> chosen = lookAhead.Choose(board, moves);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(SameCells(*chosen, kLastThree)) << chosen->Describe();
    // The copies played on copies: this board has not moved.
    EXPECT_EQ(BoardDump::Write(board), before);
}

TEST_F(LookAheadBoardTest, ACopyThatCrashesIsABadCandidate) {
    Board& board = Play(kLastTarget, 6, 20, ThreeJellyLeft);
    const std::vector<AutoMove> moves = AutoMoves::Legal(board);
    const AutoMove& crashing = Find(moves, kLastThree);
    // Only as a candidate: a copy may meet the same move again as its follow-up.
    bool first = true;
    LookAhead lookAhead(4, picker_, [&](const AutoMove& move) {
        // abort ends the whole process, so the test can go on only because this runs in a copy.
        // The first copy stops here on its candidate; the second plays the line of five, clears
        // `first`, and may then meet the crashing move without harm.
        if (first && SameCells(move, crashing)) std::abort();
        first = false;
        return PlayMove(move);
    });
    // The crashing move stands first, so the answers must keep their places: an empty one at 0 and
    // the good one at 1, which Best has to reach by skipping.
    const std::vector<AutoMove> candidates = {crashing, Find(moves, kLineOfFive)};
    const std::vector<std::optional<Reach>> reached = lookAhead.Reached(board, candidates);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_FALSE(reached[0]);
    ASSERT_TRUE(reached[1]);
    EXPECT_EQ(LookAhead::Best(reached), 1u);
}

}  // namespace
}  // namespace crumble
