#include <string>
#include <vector>

#include "pieces/TurnFixture.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

class TurnRescanTest : public test::TurnFixture {};

// --- after a swap
// ----------------------------------------------------------------

TEST_F(TurnRescanTest, AfterASwapTheLinesGoInTheSameFrameWithoutAPass) {
    Build({"1 1 1 2", "3 4 5 6"});
    board().FindMatchesAfterSwitch();
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(Piece(0, j)->destroying) << j;
    EXPECT_FALSE(Piece(0, 3)->destroying);
    EXPECT_EQ(board().score, 9);
    EXPECT_EQ(board().resolvePasses, 0);
    EXPECT_FALSE(board().swapLock);
    EXPECT_EQ(board().rescans, 1);
    Frames(1);
    EXPECT_EQ(board().rescans, 0);
    EXPECT_EQ(board().matchCount, 0);
}

TEST_F(TurnRescanTest, AfterASwapAFourMakesItsBreaker) {
    Build({"1 1 1 1"});
    board().FindMatchesAfterSwitch();
    EXPECT_EQ(Piece(0, 0)->Next(), ItemType::Cookie1ColumnBreaker);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Picture(), std::vector<std::string>{"C1 _ _ _"});
}

// --- after a landing
// ---------------------------------------------------------------

TEST_F(TurnRescanTest, AfterALandingTheScanWaitsTwoAndAHalfSecondsThenStartsAPass) {
    Build({"1 1 1 2"});
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    board().FindMatchesAfterDrop();
    Frames(149);
    EXPECT_FALSE(Piece(0, 0)->destroying);
    EXPECT_FALSE(board().swapLock);
    Frames(1);  // 2.5 s
    ASSERT_TRUE(Piece(0, 0) && Piece(0, 0)->destroying);
    EXPECT_EQ(board().resolvePasses, 1);
    EXPECT_TRUE(board().swapLock);
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Picture(), std::vector<std::string>{"_ _ _ 2"});
    EXPECT_FALSE(board().swapLock);
}

TEST_F(TurnRescanTest, ALandingRescanThatFindsNothingStartsNoPass) {
    Build({"1 2 1 2"});
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    board().FindMatchesAfterDrop();
    Frames(150);
    EXPECT_EQ(board().resolvePasses, 0);
    EXPECT_FALSE(board().swapLock);
    Frames(1);
    EXPECT_EQ(board().rescans, 0);
}

// The five-in-line pass passes over a group with a landing younger than 0.1 s
// (real time); the four-in-line pass then takes the same pieces.
struct FreshCase {
    const char* name;
    double landedBeforeScan;
    std::string settled;
};

void PrintTo(const FreshCase& c, std::ostream* out) {
    *out << c.name;
}

class FreshLandingTest : public TurnRescanTest, public ::testing::WithParamInterface<FreshCase> {};

TEST_P(FreshLandingTest, AFiveThatLandedJustNowMakesABreakerInstead) {
    const FreshCase& c = GetParam();
    Build({"1 1 1 1 1"});
    board().CancelInvoke("StartGame");  // the level's own start pass is not this test's
    const double scanAt = Time::realtimeSinceStartup() + 2.5;
    Piece(0, 4)->lastDropOverTime = static_cast<float>(scanAt - c.landedBeforeScan);
    board().FindMatchesAfterDrop();
    ASSERT_NE(Settle(), -1);
    EXPECT_EQ(Picture(), std::vector<std::string>{c.settled});
}

INSTANTIATE_TEST_SUITE_P(Landings, FreshLandingTest,
                         ::testing::Values(
                             // The breaker goes to the piece that landed last.
                             FreshCase{"LandedFiveHundredthsBefore", 0.05, "_ _ _ _ C1"},
                             FreshCase{"LandedATenthBefore", 0.1 + 1e-3, "_ _ S _ _"},
                             FreshCase{"LandedLongBefore", 2.5, "_ _ S _ _"}),
                         [](const ::testing::TestParamInfo<FreshCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace crumble
