/*
 * Checks that the autoplayer's list of legal moves agrees with what the game accepts. Each case
 * builds a board from a picture, asks AutoMoves::Legal for its moves and compares the answer with
 * the expected one. It then plays the gesture on that same board and reads the move counter, so
 * the lister and the game are tested against each other as well as against the table.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoMove.h"
#include "autoplay/GestureFixture.h"
#include "support/CaseName.h"

namespace crumble {
namespace {

using test::GestureFixture;

// The frames after a gesture in which the game counts a swap (its 0.2-s
// slide) or has slid a useless one back.
constexpr int kCountFrames = 30;

// A board picture, a change to its model (bars, portals), one move and whether
// the lister offers it. Each case then plays the move's gesture on the board:
// the game must spend a move exactly when the lister offered it.
struct MoveCase {
    const char* what;
    std::vector<std::string> rows;
    // Called with the level to add what the picture doesn't hold; Plain is the choice when there
    // is nothing to add.
    void (*shape)(LevelLoader&);
    AutoMove move;
    bool listed;
    // This flag and the next are compared only when the move is listed, so they have no effect in
    // a case that expects a refusal.
    bool combination = false;
    bool singlePress = false;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.what;
}

// i is the row and j the column, both from 0; di and dj lead to the partner. Swap(0, 1, 1, 0)
// exchanges the second piece of the top row with the one below it.
AutoMove Swap(int i, int j, int di, int dj) {
    AutoMove move;
    move.i = i;
    move.j = j;
    move.di = di;
    move.dj = dj;
    return move;
}

AutoMove Tap(int i, int j) {
    AutoMove move;
    move.kind = AutoMove::Kind::Tap;
    move.i = i;
    move.j = j;
    return move;
}

void Plain(LevelLoader&) {}
// A bar is given by the two cells it parts, here the top row's second cell and the one below,
// which is the very pair the case swaps.
void BarUnderTopMiddle(LevelLoader& level) {
    level.barData.push_back({Vector2(0, 1), Vector2(1, 1)});
}
// This bar parts two neighbours in the top row, so it doesn't stand between the swapped pair.
void BarBesideTopMiddle(LevelLoader& level) {
    level.barData.push_back({Vector2(0, 1), Vector2(0, 2)});
}
// Pieces leaving the second row fall through to the fourth.
void PortalUnderSecondRow(LevelLoader& level) {
    // Covers columns 0 to 3, so the board for this case must be four wide and at least four rows
    // deep.
    for (int j = 0; j < 4; ++j) level.fromToDict[Vector2(1, j)] = Vector2(3, j);
}

class AutoMovesTest : public GestureFixture, public ::testing::WithParamInterface<MoveCase> {
protected:
    // Matches on kind, cell and direction and leaves the two flags out, so a wrong flag fails its
    // own check instead of looking like a missing move. The result points into moves and lasts
    // only as long as that vector.
    const AutoMove* Listed(const std::vector<AutoMove>& moves, const AutoMove& wanted) {
        const auto same = [&](const AutoMove& m) {
            return m.kind == wanted.kind && m.i == wanted.i && m.j == wanted.j &&
                   m.di == wanted.di && m.dj == wanted.dj;
        };
        const auto found = std::find_if(moves.begin(), moves.end(), same);
        return found == moves.end() ? nullptr : &*found;
    }

    void PlayGesture(const AutoMove& move) {
        Gesture(move);
        Frames(kCountFrames);
    }
};

TEST_P(AutoMovesTest, ListedExactlyWhenTheGameTakesIt) {
    const MoveCase& c = GetParam();
    Board& board = Play(c.rows, 6, 20, c.shape);
    // The list must be taken before the gesture, which changes the board it describes.
    const std::vector<AutoMove> moves = AutoMoves::Legal(board);
    const AutoMove* listed = Listed(moves, c.move);
    // An assertion, not an expectation: the gesture and the move count below mean little once the
    // lister has given the wrong answer.
    ASSERT_EQ(listed != nullptr, c.listed) << c.move.Describe();
    if (listed) {
        EXPECT_EQ(listed->combination, c.combination);
        EXPECT_EQ(listed->singlePress, c.singlePress);
    }
    // The lister's own entry is played when there is one, since it carries the flags the lister
    // set; the table's move has them at their defaults.
    const AutoMove played = listed ? *listed : c.move;
    PlayGesture(played);
    // Play starts the board with 20 moves, so an accepted gesture leaves 19 and a refused one
    // still 20.
    EXPECT_EQ(board.moveLeft, c.listed ? 19 : 20) << played.Describe();
}

// Swapping the top row's 2 with the 1 below gives "1 1 1 4", a line of three. Swapping its first
// two pieces gives "2 1 1 4" and no line in any row or column.
const std::vector<std::string> kTopLine{"1 2 1 4", "3 1 5 6", "4 5 6 3"};

// Most blocked cases reuse the swap that makes a line on kTopLine and change one thing, so that
// change alone explains the refusal. The special pieces are listed although their swaps form no
// line. After the move come listed, combination and singlePress: the lone line breaker ends in
// true, false, true, as its four neighbours are all s1 and it is expected to fire at one press.
INSTANTIATE_TEST_SUITE_P(
    Moves, AutoMovesTest,
    ::testing::Values(
        MoveCase{"line of three across", kTopLine, Plain, Swap(0, 1, 1, 0), true},
        MoveCase{"line of three down",
                 {"2 1 3", "1 4 5", "1 6 4", "3 5 6"},
                 Plain,
                 Swap(0, 0, 0, 1),
                 true},
        MoveCase{"no line", kTopLine, Plain, Swap(0, 0, 0, 1), false},
        MoveCase{"bar between the pair", kTopLine, BarUnderTopMiddle, Swap(0, 1, 1, 0), false},
        MoveCase{"bar elsewhere", kTopLine, BarBesideTopMiddle, Swap(0, 1, 1, 0), true},
        MoveCase{
            "locked partner", {"1 2 1 4", "3 1/l1 5 6", "4 5 6 3"}, Plain, Swap(0, 1, 1, 0), false},
        MoveCase{
            "oiled piece", {"1 2/o1 1 4", "3 1 5 6", "4 5 6 3"}, Plain, Swap(0, 1, 1, 0), false},
        MoveCase{
            "stone partner", {"1 s1 1 4", "3 1 5 6", "4 5 6 3"}, Plain, Swap(0, 1, 1, 0), false},
        MoveCase{
            "line over jelly", {"1 2 1 4", "3 1/j1 5 6", "4 5 6 3"}, Plain, Swap(0, 1, 1, 0), true},
        MoveCase{"two line breakers",
                 {"C1 R2 3", "4 5 6", "1 2 3"},
                 Plain,
                 Swap(0, 0, 0, 1),
                 true,
                 true},
        MoveCase{"bomb and line breaker",
                 {"B1 4 3", "C2 5 6", "1 2 3"},
                 Plain,
                 Swap(0, 0, 1, 0),
                 true,
                 true},
        MoveCase{"colour piece and plain piece",
                 {"S 2 3", "4 5 6", "1 2 3"},
                 Plain,
                 Swap(0, 0, 0, 1),
                 true,
                 true},
        MoveCase{"line breaker and plain piece",
                 {"C1 2 3", "4 5 6", "1 2 3"},
                 Plain,
                 Swap(0, 0, 0, 1),
                 true,
                 true},
        MoveCase{"tapped bomb", {"B1 2 3", "4 5 6", "1 2 3"}, Plain, Tap(0, 0), true},
        MoveCase{"tapped line breaker", {"1 2 3", "4 R5 6", "1 2 3"}, Plain, Tap(1, 1), true},
        MoveCase{"lone line breaker fires at one press",
                 {"2 s1 3", "s1 C1 s1", "4 s1 5"},
                 Plain,
                 Tap(1, 1),
                 true,
                 false,
                 true},
        MoveCase{"plain piece is no tap", {"1 2 3", "4 5 6", "1 2 3"}, Plain, Tap(1, 1), false},
        MoveCase{"colour piece is no tap", {"1 2 3", "4 S 6", "1 2 3"}, Plain, Tap(1, 1), false},
        MoveCase{"swap above a portal",
                 {"1 2 1 4", "3 1 5 6", ". . . .", "4 5 6 3"},
                 PortalUnderSecondRow,
                 Swap(0, 1, 1, 0),
                 true}),
    test::CaseName());

}  // namespace
}  // namespace crumble
