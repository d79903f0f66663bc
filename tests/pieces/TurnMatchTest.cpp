#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/GameTarget.h"
#include "pieces/TurnFixture.h"

namespace crumble {
namespace {

// A board with lines on it, one resolve pass, and the board it settles to:
// which group kind won, where its special piece was made, what it scored.
struct GroupCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> settled;
    int score;
    std::function<void(Board&)> before = {};
};

void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

class GroupPlacementTest : public test::TurnFixture,
                           public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupPlacementTest, OnePassMakesTheWinningKindWhereItsGroupLies) {
    const GroupCase& c = GetParam();
    Build(c.picture);
    if (c.before) c.before(board());
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Picture(), c.settled);
    EXPECT_EQ(board().score, c.score);
}

// Pieces of colour 2 to 4 stand where a line must not reach; holes keep what
// is left from falling.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GroupPlacementTest,
    ::testing::Values(
        GroupCase{"FiveInARowMakesTheColourPieceOnItsThirdCell",
                  {"2 1 1 1 1 1 2"},
                  {"2 _ _ S _ _ 2"},
                  25},
        GroupCase{"SixInARowMakesItOnItsThirdCell", {"1 1 1 1 1 1"}, {"_ _ S _ _ _"}, 36},
        GroupCase{"SevenInARowMakesItOnItsFourthCell", {"1 1 1 1 1 1 1"}, {"_ _ _ S _ _ _"}, 49},
        GroupCase{"AnLMakesABombWhereItsRunsCross",
                  {"1 . .", "1 . .", "1 1 1"},
                  {"_ . .", "_ . .", "B1 _ _"},
                  25},
        GroupCase{"ATMakesABombWhereStemAndBarMeet",
                  {". 1 .", ". 1 .", "1 1 1"},
                  {". _ .", ". _ .", "_ B1 _"},
                  25},
        GroupCase{"APlusMakesItsBombInTheMiddleWhichThenFalls",
                  {". 1 .", "1 1 1", ". 1 ."},
                  {". _ .", "_ _ _", ". B1 ."},
                  25},
        GroupCase{"ARowOfFourMakesAColumnBreakerOnItsLeftEnd", {"1 1 1 1 2"}, {"C1 _ _ _ 2"}, 16},
        GroupCase{"ARowOfFourMakesItsBreakerOnThePieceThatLandedLast",
                  {"1 1 1 1"},
                  {"_ _ C1 _"},
                  16,
                  [](Board& board) {
                      board.GetNode(0, 2)->item->lastDropOverTime = 2;
                      board.GetNode(0, 1)->item->lastDropOverTime = 1;
                  }},
        GroupCase{"AColumnOfFourMakesARowBreakerThatFallsToTheBottom",
                  {"1", "1", "1", "1"},
                  {"_", "_", "_", "R1"},
                  16},
        GroupCase{"ACrossingBeatsALineOfFour",
                  {"1 . . .", "1 . . .", "1 1 1 1"},
                  {"_ . . .", "_ . . .", "B1 _ _ _"},
                  36},
        // The five makes the colour piece; the plain pass's lenient walk still
        // runs through the five's claimed middle piece, so the crossing three
        // clears as well.
        GroupCase{"AFiveCrossedByAThreeMakesTheColourPieceFromTheFive",
                  {". . 1 . .", ". . 1 . .", "1 1 1 1 1"},
                  {". . _ . .", ". . _ . .", "_ _ S _ _"},
                  34},
        GroupCase{"AThreeIsClearedAndMakesNothing", {"1 1 1 2"}, {"_ _ _ 2"}, 9},
        GroupCase{"TwoThreesScoreEach", {"1 1 1", "3 3 3"}, {"_ _ _", "_ _ _"}, 18}),
    [](const ::testing::TestParamInfo<GroupCase>& param) { return std::string(param.param.name); });

// The member that carries the group's new kind is not armed for a second
// blast even when it is a bomb: arming would write the bomb's own kind over
// the breaker the group makes.
TEST_F(GroupPlacementTest, ABombThatCarriesTheGroupsKindIsNotReArmed) {
    Build({"B1 1 1 1"});
    const Ref<Item> carrier = Piece(0, 0);
    board().FindMatches();
    Frames(2);  // the pass scans after 0.02 s
    ASSERT_TRUE(carrier->destroying);
    EXPECT_FALSE(carrier->isSecondBomb);
    EXPECT_EQ(carrier->Next(), ItemType::Cookie1ColumnBreaker);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Picture(), std::vector<std::string>{"C1 _ _ _"});
}

TEST_F(GroupPlacementTest, ASwappedInPieceWithAKindKeepsItAndLeadsTheGroup) {
    Build({"1 1 1 1 1"});
    Piece(0, 4)->SetNext(ItemType::CookieRainbow);
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Picture(), std::vector<std::string>{"_ _ _ _ S"});
}

TEST_F(GroupPlacementTest, TheScanClaimsTheFiveFirstAndMarksEveryGroup) {
    Build({". . 1 . .", ". . 1 . .", "1 1 1 1 1"});
    Board::MatchGroups groups;
    board().ScanGroups(groups);
    ASSERT_EQ(groups.rainbow.size(), 1u);
    EXPECT_EQ(groups.rainbow[0].size(), 5u);
    EXPECT_TRUE(groups.bomb.empty());
    EXPECT_TRUE(groups.colRow.empty());
    ASSERT_EQ(groups.normal.size(), 1u);
    EXPECT_EQ(groups.normal[0].size(), 3u);
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(Piece(2, j)->toBeCombine) << j;
    EXPECT_FALSE(Piece(0, 2)->toBeCombine);
    EXPECT_TRUE(Piece(0, 2)->toBeDestroy);
}

// Lays carpet on the group's other cells and counts the carpet target down,
// never below 0.
TEST_F(GroupPlacementTest, AGroupWithACarpetedCellCarpetsTheRest) {
    Build({"1 1 1 2", "3 3 3 2"}, 6, [](LevelLoader& level) {
        level.gameTargetData.push_back(
            std::make_unique<GameTarget>(GameTargetType::Footcloth, 0, 1, ""));
        level.footclothValue[0] = 1;
    });
    ASSERT_TRUE(Cell(0, 0).footcloth);
    board().FindMatches();
    ASSERT_NE(Settle(), -1);
    EXPECT_TRUE(Cell(0, 1).footcloth);
    EXPECT_TRUE(Cell(0, 2).footcloth);
    EXPECT_FALSE(Cell(0, 3).footcloth);
    EXPECT_FALSE(Cell(1, 0).footcloth);
    EXPECT_EQ(level().gameTargetData[0]->amount, 0);
}

// After a swap, the cell marks the kind its lines make on its own piece.
struct CombineTypeCase {
    const char* name;
    std::vector<std::string> picture;
    std::pair<int, int> at;
    ItemType marked;
    std::pair<int, int> carrying = {-1, -1};  // a piece of the group that has a kind already
};

void PrintTo(const CombineTypeCase& c, std::ostream* out) {
    *out << c.name;
}

class CombineTypeTest : public test::TurnFixture,
                        public ::testing::WithParamInterface<CombineTypeCase> {};

TEST_P(CombineTypeTest, MarksTheSwappedPieceWithWhatItsLinesMake) {
    const CombineTypeCase& c = GetParam();
    Build(c.picture);
    if (c.carrying.first >= 0)
        Piece(c.carrying.first, c.carrying.second)->SetNext(ItemType::CookieRainbow);
    Cell(c.at.first, c.at.second).SetCombineType(Vector3(1, 0, 0));
    EXPECT_EQ(Piece(c.at.first, c.at.second)->Next(), c.marked);
    EXPECT_FALSE(Piece(c.at.first, c.at.second)->destroying);
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, CombineTypeTest,
    ::testing::Values(
        CombineTypeCase{
            "ARowOfFourMarksAColumnBreaker", {"1 1 1 1"}, {0, 2}, ItemType::Cookie1ColumnBreaker},
        CombineTypeCase{"AColumnOfFourMarksARowBreaker",
                        {"2", "2", "2", "2"},
                        {1, 0},
                        ItemType::Cookie2RowBreaker},
        CombineTypeCase{"AFiveMarksTheColourPiece", {"3 3 3 3 3"}, {0, 4}, ItemType::CookieRainbow},
        CombineTypeCase{"AnLMarksABombWhereverTheSwapLanded",
                        {"4 . .", "4 . .", "4 4 4"},
                        {0, 0},
                        ItemType::Cookie4BombBreaker},
        CombineTypeCase{"AFiveBeatsTheFourItContains",
                        {"5 5 5 5 5", "1 2 3 4 6"},
                        {0, 1},
                        ItemType::CookieRainbow},
        CombineTypeCase{"AThreeMarksNothing", {"1 1 1"}, {0, 0}, ItemType::None},
        CombineTypeCase{"ACellWithoutALineMarksNothing", {"1 2 1 1"}, {0, 1}, ItemType::None},
        CombineTypeCase{
            "AGroupWithAKindAlreadyMarksNothingMore", {"1 1 1 1"}, {0, 2}, ItemType::None, {0, 0}}),
    [](const ::testing::TestParamInfo<CombineTypeCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace crumble
