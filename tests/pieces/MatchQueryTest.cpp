/*
 * Builds small boards from text pictures, marks chosen pieces and asks one cell which group of
 * pieces it matches with. Each table row takes the same path: the picture becomes a board, with a
 * bar if the case wants one, the marks are set, Ask turns the cell's answer into coordinates, and
 * these are compared with the expected list. The comparison is strict about order and tells a
 * missing answer from an empty one. A second, smaller test checks the cheap filter that says where
 * a run can start.
 */
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "pieces/BoardFixture.h"

namespace crumble {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Picks the method Ask calls. A value added here needs a case there too, or Ask answers none for
// it, since its result pointer starts out null.
enum class Query { FindMatches, Same, Bomb, ColRow, Normal };
enum class Flag { Dropping, Combine, Destroy, Armed };

// Names one flag to set on the piece at row i, column j. The piece is dereferenced unchecked, so
// that cell must hold one.
struct Mark {
    int i;
    int j;
    Flag flag;
};

struct MatchCase {
    const char* name;
    std::vector<std::string> picture;
    std::pair<int, int> at;
    Query query;
    // An empty list is a different answer: FindMatches gives one for a run of two, but none for a
    // falling piece.
    std::optional<Cells> expected;  // none: the query answers none
    std::vector<Mark> marks = {};
    bool barBetweenFirstTwo = false;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

class MatchQueryTest : public test::BoardFixture, public ::testing::WithParamInterface<MatchCase> {
protected:
    // Copies positions out of the cell's list in its own order, so a case can be written as plain
    // coordinates. Each listed piece must still be linked to a node.
    std::optional<Cells> Ask(Node& cell, Query query) {
        const Node::ItemList* result = nullptr;
        switch (query) {
            case Query::FindMatches:
                result = cell.FindMatches(FindDirection::None, 3);
                break;
            case Query::Same:
                result = cell.GetMatchesSame();
                break;
            case Query::Bomb:
                // This query answers with a reference, so it cannot report none; the lack of a
                // crossing shows as an empty group.
                result = &cell.GetMatchesBomb();
                break;
            case Query::ColRow:
                result = cell.GetMatchesColRow();
                break;
            case Query::Normal:
                result = cell.GetMatchesNormal();
                break;
        }
        if (!result) return std::nullopt;
        Cells cells;
        for (const Ref<Item>& piece : *result) cells.emplace_back(piece->node->i, piece->node->j);
        return cells;
    }
};

TEST_P(MatchQueryTest, FindsTheGroupOfTheShape) {
    const MatchCase& c = GetParam();
    Build(c.picture, 6, [&](LevelLoader& level) {
        if (c.barBetweenFirstTwo) level.barData.push_back({Vector2(0, 0), Vector2(0, 1)});
    });
    // Without this check the case could pass merely because the bar never reached the cell.
    if (c.barBetweenFirstTwo) {
        ASSERT_TRUE(Cell(0, 0).rightBar);
    }
    // The marks go on after the build and no frame runs before the question, so nothing can act on
    // them or clear them in between.
    for (const Mark& mark : c.marks) {
        Item& piece = *Piece(mark.i, mark.j);
        switch (mark.flag) {
            case Flag::Dropping:
                piece.dropping = true;
                break;
            case Flag::Combine:
                piece.toBeCombine = true;
                break;
            case Flag::Destroy:
                piece.toBeDestroy = true;
                break;
            case Flag::Armed:
                piece.isSecondBomb = true;
                break;
        }
    }
    // A right group in another order fails. In ShortRowGivesTheColumnRun the answer is the asked
    // cell (2, 1), then upwards (1, 1) and (0, 1), then down to (3, 1).
    EXPECT_EQ(Ask(Cell(c.at.first, c.at.second), c.query), c.expected);
}

// Colour 1 fills rows 0 to 3 of the middle column, while row 2 holds only two of it, one short of
// a run.
const std::vector<std::string> kRowTwoColumnFour = {"2 1 3", "4 1 5", "1 1 6", "5 1 4", "3 2 5"};
// Row 0 and column 0 are runs of three that share (0, 0). The bomb query joins them into five
// cells, the corner counted once; the plain query keeps to the row.
const std::vector<std::string> kCorner = {"1 1 1", "1 2 3", "1 4 5"};
// The bar is row 0 and the stem is column 1. Asked from the stem's end at (2, 1), the bomb query
// has to find the crossing two cells away at (0, 1), and it lists the bar first.
const std::vector<std::string> kTee = {"1 1 1", "2 1 3", "4 1 5"};
// Row 2 and column 2 are both five long and cross at (2, 2), which gives 5 + 5 - 1 = 9 cells, the
// row before the rest of the column.
const std::vector<std::string> kCrossOfFives = {"2 3 1 4 5", "3 4 1 5 6", "1 1 1 1 1", "4 5 1 6 2",
                                                "5 6 1 2 3"};

INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchQueryTest,
    ::testing::Values(
        MatchCase{"BarDoesNotBreakARow",
                  {"1 1 1", "2 3 4"},
                  {0, 0},
                  Query::FindMatches,
                  Cells{{0, 0}, {0, 1}, {0, 2}},
                  {},
                  true},
        MatchCase{"HoleBreaksARow", {"1 . 1 1", "2 3 4 5"}, {0, 0}, Query::FindMatches, Cells{}},
        MatchCase{"ShortRowGivesTheColumnRun",
                  kRowTwoColumnFour,
                  {2, 1},
                  Query::FindMatches,
                  Cells{{2, 1}, {1, 1}, {0, 1}, {3, 1}}},
        MatchCase{"RowOfThreeStandsAloneBesideAColumnOfThree",
                  {"2 1 3", "1 1 1", "4 1 5"},
                  {1, 1},
                  Query::FindMatches,
                  Cells{{1, 1}, {1, 0}, {1, 2}}},
        MatchCase{"FallingPieceFindsNothing",
                  {"1 1 1"},
                  {0, 0},
                  Query::FindMatches,
                  std::nullopt,
                  {{0, 0, Flag::Dropping}}},
        MatchCase{"ClaimedPieceFindsNothing",
                  {"1 1 1"},
                  {0, 0},
                  Query::FindMatches,
                  std::nullopt,
                  {{0, 0, Flag::Combine}}},
        MatchCase{"ArmedBombEndsTheRun",
                  {"1 B1 1 1"},
                  {0, 2},
                  Query::FindMatches,
                  Cells{},
                  {{0, 1, Flag::Armed}}},
        MatchCase{"UnarmedBombMatches",
                  {"1 B1 1 2"},
                  {0, 0},
                  Query::FindMatches,
                  Cells{{0, 0}, {0, 1}, {0, 2}}},
        MatchCase{"CornerOfAnL",
                  kCorner,
                  {0, 0},
                  Query::Bomb,
                  Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        MatchCase{"CornerOfAnLIsOnlyItsRowForAPlainLine",
                  kCorner,
                  {0, 0},
                  Query::Normal,
                  Cells{{0, 0}, {0, 1}, {0, 2}}},
        MatchCase{"StemEndOfATFindsTheBar",
                  kTee,
                  {2, 1},
                  Query::Bomb,
                  Cells{{0, 1}, {0, 0}, {0, 2}, {2, 1}, {1, 1}}},
        MatchCase{
            "NoCrossingGivesAnEmptyBombGroup", {"1 1 1", "2 3 4"}, {0, 0}, Query::Bomb, Cells{}},
        MatchCase{"NoLineOfFive", {"1 1 1 1 2"}, {0, 0}, Query::Same, std::nullopt},
        MatchCase{"NoLineOfFour", {"1 1 1 2"}, {0, 0}, Query::ColRow, std::nullopt},
        MatchCase{"NoLineOfThree", {"1 1 2"}, {0, 0}, Query::Normal, std::nullopt},
        MatchCase{"CrossOfTwoFivesRowFirst",
                  kCrossOfFives,
                  {2, 2},
                  Query::Same,
                  Cells{{2, 2}, {2, 1}, {2, 0}, {2, 3}, {2, 4}, {1, 2}, {0, 2}, {3, 2}, {4, 2}}},
        MatchCase{"LineOfFour",
                  {"1 1 1 1 2"},
                  {0, 1},
                  Query::ColRow,
                  Cells{{0, 1}, {0, 0}, {0, 2}, {0, 3}}},
        MatchCase{"ClaimedLineOfFourIsNoFourLine",
                  {"1 1 1 1 2"},
                  {0, 0},
                  Query::ColRow,
                  std::nullopt,
                  {{0, 0, Flag::Combine},
                   {0, 1, Flag::Combine},
                   {0, 2, Flag::Combine},
                   {0, 3, Flag::Combine}}},
        MatchCase{"PlainLineRunsThroughClaimedPieces",
                  {"1 1 1 1 2"},
                  {0, 0},
                  Query::Normal,
                  Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}},
                  {{0, 1, Flag::Combine}, {0, 2, Flag::Combine}}},
        MatchCase{"SpecialQueriesStopAtClaimedPieces",
                  {"1 1 1 1 2"},
                  {0, 0},
                  Query::ColRow,
                  std::nullopt,
                  {{0, 2, Flag::Combine}}},
        MatchCase{"PlainLineStartingAtAClaimedPieceFindsNothing",
                  {"1 1 1 2"},
                  {0, 0},
                  Query::Normal,
                  std::nullopt,
                  {{0, 0, Flag::Destroy}}}),
    [](const ::testing::TestParamInfo<MatchCase>& param) { return std::string(param.param.name); });

// The cheap filter: a cell starts a line only with two more to its right or below.
class MatchFilterTest : public test::BoardFixture {};

// In the row of four, columns 0 and 1 have two equal pieces to their right, column 2 has one and
// column 3 has none. The board is two rows high, so no cell can pass on a downward run.
TEST_F(MatchFilterTest, CanGoToMatchingOnlyFromTheStartOfARun) {
    Build({"1 1 1 1", "2 3 4 5"});
    EXPECT_TRUE(Cell(0, 0).CanGoToMatching());
    EXPECT_TRUE(Cell(0, 1).CanGoToMatching());
    EXPECT_FALSE(Cell(0, 2).CanGoToMatching());
    EXPECT_FALSE(Cell(0, 3).CanGoToMatching());
}

}  // namespace
}  // namespace crumble
