/*
 * Checks the board's move search by building small pictures of stone with a few coloured pieces,
 * running one search, and reading the found move back as cells. A test calls Build first, because
 * board(), Cell and Piece then refer to that picture; walls and oil shells are put on afterwards,
 * before the search runs. The three searches leave their result in the board's hintItems, which
 * Hinted turns into (row, column) pairs, so expected lists depend on order as well as content.
 * Tables of named cases drive the parameterised suites, and the last test runs the board's clock
 * to see the hint shake.
 */
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/anim/Animator.h"
#include "rules/HintFixture.h"

namespace crumble {
namespace {

using test::HintFixture;
using Cells = HintFixture::Cells;

// Names the suite for the single tests, apart from the table-driven suites that share the same
// fixture.
class HintSearchTest : public HintFixture {};

// --- the colour search's line templates ----------------------------------------------

// One template, around the pivot at (2, 2) (a colour-2 piece): the mover and
// its two partners are colour 1, everything else is stone. The wall named is
// the one the mover would cross.
struct LineCase {
    const char* name;
    // The order is part of the expectation, since the list is compared directly with Hinted(): the
    // mover first, then the partner next to the pivot, then the one two cells away.
    Cells pieces;  // mover, partner, partner
    // The cell that carries the wall is the mover's own in the first four cases and the pivot's in
    // the rest, so the search is tested against a wall on either side of the crossing.
    int wallRow, wallColumn;
    char wallSide;  // 't' 'b' 'l' 'r'
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

// Sets the flag on this one cell and leaves the neighbour's facing flag alone, so a search has to
// respect a wall recorded on a single side. Another letter changes nothing.
void SetWall(Node& cell, char side) {
    if (side == 't') cell.topBar = true;
    if (side == 'b') cell.bottomBar = true;
    if (side == 'l') cell.leftBar = true;
    if (side == 'r') cell.rightBar = true;
}

// The table is a local static, built on the first call, so it is ready whenever the suite's
// registration asks for it, whatever the order of static initialisation.
const std::vector<LineCase>& LineCases() {
    static const std::vector<LineCase> cases = {
        {"UpFromBelowToTheLeftPair", {{3, 2}, {2, 1}, {2, 0}}, 3, 2, 't'},
        {"DownFromAboveToTheLeftPair", {{1, 2}, {2, 1}, {2, 0}}, 1, 2, 'b'},
        {"UpFromBelowToTheRightPair", {{3, 2}, {2, 3}, {2, 4}}, 3, 2, 't'},
        {"DownFromAboveToTheRightPair", {{1, 2}, {2, 3}, {2, 4}}, 1, 2, 'b'},
        {"LeftFromTheRightUnderThePairAbove", {{2, 3}, {1, 2}, {0, 2}}, 2, 2, 'r'},
        {"LeftFromTheRightOverThePairBelow", {{2, 3}, {3, 2}, {4, 2}}, 2, 2, 'r'},
        {"RightFromTheLeftUnderThePairAbove", {{2, 1}, {1, 2}, {0, 2}}, 2, 2, 'l'},
        {"RightFromTheLeftOverThePairBelow", {{2, 1}, {3, 2}, {4, 2}}, 2, 2, 'l'},
        {"RightFromTheLeftOntoTheRowPair", {{2, 1}, {2, 3}, {2, 4}}, 2, 2, 'l'},
        {"LeftFromTheRightOntoTheRowPair", {{2, 3}, {2, 1}, {2, 0}}, 2, 2, 'r'},
        {"DownFromAboveOntoTheColumnPair", {{1, 2}, {3, 2}, {4, 2}}, 2, 2, 't'},
        {"UpFromBelowOntoTheColumnPair", {{3, 2}, {1, 2}, {0, 2}}, 2, 2, 'b'},
    };
    return cases;
}

// Five by five is the smallest board that holds partners two cells from the pivot on all sides.
// The first case gives row 2 as "1 1 2 s1 s1" and row 3 as "s1 s1 1 s1 s1": the 1 at (3, 2) moves
// up and completes row 2.
std::vector<std::string> LinePicture(const LineCase& line) {
    std::vector<std::tuple<int, int, std::string>> pieces{{2, 2, "2"}};
    for (const auto& [i, j] : line.pieces) pieces.emplace_back(i, j, "1");
    return HintFixture::OnStones(5, 5, pieces);
}

class LineTemplateTest : public HintFixture, public ::testing::WithParamInterface<LineCase> {};

// The rainbow and tap searches must come up empty first, which shows that the picture offers
// nothing but the colour move.
TEST_P(LineTemplateTest, TheMoverAndItsPartnersAreTheHint) {
    Build(LinePicture(GetParam()));
    EXPECT_FALSE(board().GetHintByRainbow());
    EXPECT_FALSE(board().GetHintByColRowBomb());
    ASSERT_TRUE(board().GetHintByColor());
    EXPECT_EQ(Hinted(), GetParam().pieces);
}

// The picture is the one that gives a hint in the test above, so the wall alone accounts for the
// failure. A failed search must also leave no pieces in the list.
TEST_P(LineTemplateTest, AWallTheMoverWouldCrossHidesTheMove) {
    Build(LinePicture(GetParam()));
    SetWall(Cell(GetParam().wallRow, GetParam().wallColumn), GetParam().wallSide);
    EXPECT_FALSE(board().GetHintByColor());
    EXPECT_TRUE(board().hintItems.empty());
}

TEST_P(LineTemplateTest, AMoverInAMovingOilShellIsNoMove) {
    Build(LinePicture(GetParam()));
    // The first entry of the case is the mover, so the shell goes on the piece that would have to
    // move, not on a partner.
    Shell(*Piece(GetParam().pieces[0].first, GetParam().pieces[0].second), 1);
    EXPECT_FALSE(board().GetHintByColor());
}

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Templates, LineTemplateTest, ::testing::ValuesIn(LineCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the middle template ---------------------------------------------------------------

struct MiddleCase {
    const char* name;
    std::vector<std::tuple<int, int, std::string>> around;  // the neighbours of (2, 2)
    bool found;
    // Unlike the line cases, the mover need not come first: the cells stand in the order left,
    // right, upper, lower. In AnUpperMoverCompletesTheRow the mover (1, 2) is therefore last.
    Cells hint;
    friend void PrintTo(const MiddleCase& c, std::ostream* os) { *os << c.name; }
};

class MiddleTemplateTest : public HintFixture, public ::testing::WithParamInterface<MiddleCase> {};

// The pivot is colour 2 and its neighbours colour 1, so a line appears only if a neighbour moves
// in between two others. Where no move is expected, the hint must be empty too.
TEST_P(MiddleTemplateTest, ThePivotBecomesTheMiddleOfALine) {
    auto pieces = GetParam().around;
    pieces.emplace_back(2, 2, "2");
    Build(OnStones(5, 5, pieces));
    EXPECT_EQ(board().GetHintByColor(), GetParam().found);
    EXPECT_EQ(Hinted(), GetParam().hint);
}

// A lock stops a piece from moving but not from being a partner. With all four neighbours present
// and just the lower one free, (3, 2) moves up between the locked (2, 1) and (2, 3); with just the
// left one free, (2, 1) moves in between (1, 2) and (3, 2).
INSTANTIATE_TEST_SUITE_P(
    Neighbours, MiddleTemplateTest,
    ::testing::Values(MiddleCase{"ASideMoverCompletesTheColumn",
                                 {{2, 1, "1"}, {1, 2, "1"}, {3, 2, "1"}},
                                 true,
                                 {{2, 1}, {1, 2}, {3, 2}}},
                      MiddleCase{"ALockedSidePieceCannotMove",
                                 {{2, 1, "1/l1"}, {1, 2, "1"}, {3, 2, "1"}},
                                 false,
                                 {}},
                      MiddleCase{"AnUpperMoverCompletesTheRow",
                                 {{2, 1, "1"}, {2, 3, "1"}, {1, 2, "1"}},
                                 true,
                                 {{2, 1}, {2, 3}, {1, 2}}},
                      MiddleCase{"AllFourWithOnlyTheBottomMovable",
                                 {{2, 1, "1/l1"}, {2, 3, "1/l1"}, {1, 2, "1/l1"}, {3, 2, "1"}},
                                 true,
                                 {{2, 1}, {2, 3}, {3, 2}}},
                      MiddleCase{"AllFourWithTheLeftMovable",
                                 {{2, 1, "1"}, {2, 3, "1/l1"}, {1, 2, "1/l1"}, {3, 2, "1/l1"}},
                                 true,
                                 {{2, 1}, {1, 2}, {3, 2}}},
                      MiddleCase{"AllFourLockedIsNoMove",
                                 {{2, 1, "1/l1"}, {2, 3, "1/l1"}, {1, 2, "1/l1"}, {3, 2, "1/l1"}},
                                 false,
                                 {}},
                      MiddleCase{"TwoNeighboursAreNoLine", {{2, 1, "1"}, {1, 2, "1"}}, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Without the wall this is the picture of ASideMoverCompletesTheColumn. With the left piece shut
// out, the upper and lower ones are two pieces and make no line.
TEST_F(HintSearchTest, AWallOnThePivotsSideLeavesThatNeighbourOut) {
    Build(OnStones(5, 5, {{2, 2, "2"}, {2, 1, "1"}, {1, 2, "1"}, {3, 2, "1"}}));
    Cell(2, 2).leftBar = true;
    EXPECT_FALSE(board().GetHintByColor());
}

// Colours are the outer walk: a colour-6 move is found once no lower colour
// has one, and a move in colour 1 wins over a colour-6 one met earlier in the walk.
TEST_F(HintSearchTest, TheColoursAreTriedInOrderBeforeTheCells) {
    // Two moves are on the board. The 6 at (1, 2) can change places with the 3 at (0, 2) to join
    // (0, 0) and (0, 1), and the 1 at (3, 2) with the 2 at (4, 2) to join (4, 3) and (4, 4). A
    // walk over cells before colours would meet the upper one first.
    Build(OnStones(5, 5,
                   {{0, 2, "3"},
                    {1, 2, "6"},
                    {0, 0, "6"},
                    {0, 1, "6"},  // 6 down into (0,2)
                    {4, 2, "2"},
                    {3, 2, "1"},
                    {4, 3, "1"},
                    {4, 4, "1"}}));
    ASSERT_TRUE(board().GetHintByColor());
    EXPECT_EQ(Hinted(), (Cells{{3, 2}, {4, 3}, {4, 4}}));
}

TEST_F(HintSearchTest, ABoardWhoseOnlyMoveIsInColourSixIsHintedAndNotReshuffled) {
    Build(OnStones(4, 4, {{0, 2, "3"}, {1, 2, "6"}, {0, 0, "6"}, {0, 1, "6"}}));
    ASSERT_TRUE(board().FindHint());
    EXPECT_EQ(Hinted(), (Cells{{1, 2}, {0, 1}, {0, 0}}));
    board().FindMatches();
    ASSERT_NE(FramesUntil([&] { return board().resolvePasses == 0; }), -1);
    // The wait runs one second past the hint check, which is still inside the 1.2 s a reshuffle
    // takes, so one that had started would not yet be over.
    Frames(kCheckFrames + kFramesPerSecond);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_EQ(Piece(0, 0)->color, 6);
}

// --- the rainbow and tap searches ---------------------------------------------------------

struct FirstCase {
    const char* name;
    std::vector<std::tuple<int, int, std::string>> pieces;
    // This flag and the next are the results of the searches called on their own; both may be
    // true, while the hint is the move of whichever comes first in the whole search.
    bool rainbow;  // what the rainbow search finds
    bool tap;      // what the tap search finds
    Cells hint;    // the whole search's move
    friend void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.name; }
};

class FirstSearchesTest : public HintFixture, public ::testing::WithParamInterface<FirstCase> {};

// The two direct calls leave their own finds behind, so the exact comparison after FindHint also
// shows that it starts the list afresh. In the first case both succeed, yet the hint is the
// rainbow's pair (3, 2), (3, 3) and not the breaker at (3, 0).
TEST_P(FirstSearchesTest, RainbowThenTapThenColour) {
    Build(OnStones(4, 4, GetParam().pieces));
    EXPECT_EQ(board().GetHintByRainbow(), GetParam().rainbow);
    EXPECT_EQ(board().GetHintByColRowBomb(), GetParam().tap);
    board().FindHint();
    EXPECT_EQ(Hinted(), GetParam().hint);
}

// A colour move lies in the top row of each board (a 1 down into (0, 2)),
// so the order of the searches shows.
INSTANTIATE_TEST_SUITE_P(
    Searches, FirstSearchesTest,
    ::testing::Values(
        FirstCase{"ARainbowBesideAPlainPieceComesFirst",
                  {{0, 0, "1"},
                   {0, 1, "1"},
                   {1, 2, "1"},
                   {0, 2, "2"},
                   {3, 0, "C4"},
                   {3, 2, "S"},
                   {3, 3, "5"}},
                  true,
                  true,
                  {{3, 2}, {3, 3}}},
        FirstCase{"TwoRainbowsSideBySide",
                  {{0, 0, "1"}, {0, 1, "1"}, {1, 2, "1"}, {0, 2, "2"}, {3, 2, "S"}, {3, 3, "S"}},
                  true,
                  false,
                  {{3, 2}, {3, 3}}},
        FirstCase{"TheLeftNeighbourIsTriedFirst",
                  {{0, 0, "1"},
                   {0, 1, "1"},
                   {1, 2, "1"},
                   {0, 2, "2"},
                   {3, 1, "4"},
                   {3, 2, "S"},
                   {2, 2, "5"}},
                  true,
                  false,
                  {{3, 2}, {3, 1}}},
        FirstCase{"ARainbowBesideALockedPieceIsNoMove",
                  {{0, 0, "1"}, {0, 1, "1"}, {1, 2, "1"}, {0, 2, "2"}, {3, 2, "S"}, {3, 3, "5/l1"}},
                  false,
                  false,
                  {{1, 2}, {0, 1}, {0, 0}}},
        FirstCase{"ALineBreakerToTapComesBeforeAColourMove",
                  {{0, 0, "1"}, {0, 1, "1"}, {1, 2, "1"}, {0, 2, "2"}, {3, 0, "R4"}},
                  false,
                  true,
                  {{3, 0}}},
        FirstCase{"ABombToTap", {{3, 3, "B2"}}, false, true, {{3, 3}}},
        FirstCase{"ABreakerUnderALockIsNoTap", {{3, 3, "B2/l1"}}, false, false, {}},
        FirstCase{"ABreakerOnOilIsNoTap", {{3, 3, "C2/o1"}}, false, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The 5 is the rainbow's one neighbour that is not stone, so the wall leaves no other swap. The
// second search must also empty the list that the first one filled.
TEST_F(HintSearchTest, AWallBetweenARainbowAndItsNeighbourHidesThatSwap) {
    Build(OnStones(4, 4, {{3, 2, "S"}, {3, 3, "5"}}));
    ASSERT_TRUE(board().GetHintByRainbow());
    Cell(3, 2).rightBar = true;
    EXPECT_FALSE(board().GetHintByRainbow());
    EXPECT_TRUE(board().hintItems.empty());
}

TEST_F(HintSearchTest, ABreakerInAMovingOilShellIsNoTap) {
    Build(OnStones(4, 4, {{3, 3, "C2"}}));
    // Finding the tap before the shell goes on shows that the shell is what hides it.
    ASSERT_TRUE(board().GetHintByColRowBomb());
    Shell(*Piece(3, 3), 1);
    EXPECT_FALSE(board().GetHintByColRowBomb());
}

// --- the idle hint -----------------------------------------------------------------------

TEST_F(HintSearchTest, TheIdleHintShakesTheMoveAfterNineQuietSecondsAndAnActionStopsIt) {
    Build(OnStones(4, 4, {{0, 2, "3"}, {1, 2, "6"}, {0, 0, "6"}, {0, 1, "6"}}));
    // A piece without an animator counts as still.
    const auto shaking = [&](int i, int j) {
        const Animator* animator = Piece(i, j)->gameObject().GetComponent<Animator>();
        return animator && animator->IsInState("HintShake");
    };
    // The two waits bracket the start: no shake two frames before nine seconds, and a shake by one
    // frame after.
    Frames(9 * kFramesPerSecond - 2);
    EXPECT_FALSE(board().playingHintAnim);
    Frames(3);
    EXPECT_TRUE(board().playingHintAnim);
    // The flag is checked first; the animators get one more frame to enter the shaking state.
    Frames(1);
    EXPECT_TRUE(shaking(1, 2));
    EXPECT_TRUE(shaking(0, 1));
    EXPECT_TRUE(shaking(0, 0));
    // The 3 at (0, 2) would be displaced by the move but is not among the hinted pieces, so it
    // keeps still.
    EXPECT_FALSE(shaking(0, 2));
    // Both calls come before the next frame runs, after which neither the piece nor the flag may
    // show a hint.
    board().StopHintAnim();
    board().SetNextHintTime();
    Frames(1);
    EXPECT_FALSE(shaking(1, 2));
    EXPECT_FALSE(board().playingHintAnim);
}

}  // namespace
}  // namespace crumble
