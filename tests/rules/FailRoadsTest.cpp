#include <memory>
#include <string>
#include <vector>

#include "ingame/OutOfMoveFixture.h"
#include "level/GameTarget.h"
#include "services/Configure.h"

namespace crumble::test {
namespace {

// Every road to failure, in each mode, ends in the continue offer: bought, the
// level goes on with the cause mended; declined, the fail panel opens.
enum class Road { MovesOut, TurnEndTimeOut, MonsterAtTheTop, TimeBomb };

struct FailCase {
    const char* name;
    Road road;
    bool timed;
    bool bought;
};

void PrintTo(const FailCase& c, std::ostream* out) {
    *out << c.name;
}

// Still boards with a move left (so never reshuffled): nothing matches
// before or after the monster's climb.
const std::vector<std::string> kWithMonster = {"1 1 2 1", "3 M 3 4", "4 3 4 3", "2 5 5 2"};
const std::vector<std::string> kWithTimeBomb = {"1 1 2 1", "3 4 3 4", "4 3 4 3", "2 5 5 T1"};

class FailRoadsTest : public OutOfMoveFixture, public ::testing::WithParamInterface<FailCase> {
protected:
    void Open(const FailCase& c) {
        const auto& rows = c.road == Road::MonsterAtTheTop ? kWithMonster
                           : c.road == Road::TimeBomb      ? kWithTimeBomb
                                                           : kStill;
        Play(rows, 6, [&](LevelLoader& model) {
            model.moves = 10;
            model.timeMode = c.timed;
            model.timeTotal = 60;
            // A target no move of these tests can meet.
            model.gameTargetData.push_back(std::make_unique<GameTarget>(
                GameTargetType::Cookie, 5, 30, std::string(Configure::Cookie5)));
        });
        // Far from running out until the test says so.
        for (Item* bomb : board().GetItems(ItemType::Timebomb)) bomb->timebombNumber = 5;
        Frames(180);  // past the level's start
        data().SetCoinCount(2000);
    }

    void Fail(const FailCase& c) {
        Board& b = board();
        switch (c.road) {
            case Road::MovesOut:
                b.moveLeft = 0;
                b.StartRoutine(b.OnLevelFailed());
                break;
            case Road::TurnEndTimeOut:
                b.timeLeft = 0;
                b.FindMatches();
                break;
            case Road::MonsterAtTheTop:
                b.movesMade = 1;
                b.canMoveMonster = true;
                b.FindMatches();
                break;
            case Road::TimeBomb: {
                const std::vector<Item*> bombs = b.GetItems(ItemType::Timebomb);
                ASSERT_EQ(bombs.size(), 1u);
                bombs.front()->timebombNumber = 0;
                b.FindMatches();
                break;
            }
        }
    }
};

TEST_P(FailRoadsTest, EveryRoadEndsInTheOfferAndTheOfferDecides) {
    const FailCase& c = GetParam();
    Open(c);
    const int movesBefore = board().moveLeft;
    const int secondsBefore = board().timeLeft;
    Fail(c);
    ASSERT_NE(FramesUntil([&] { return board().state == GameState::GameFailed; }), -1);
    // Every road stops the clock, so no second offer comes of one failure.
    EXPECT_TRUE(board().stopTimer);
    ASSERT_NE(FramesUntil([&] { return OfferOpen(); }, 6 * 60), -1);
    EXPECT_EQ(offer().outOfMoveTime, 1);
    EXPECT_EQ(board().matchCount, 0);
    if (c.bought) {
        offer().OnBuy();
        // The cause is mended at once; the clock runs again once the offer has gone.
        const bool movesGone = c.road == Road::MovesOut || c.road == Road::MonsterAtTheTop;
        EXPECT_EQ(board().moveLeft, movesGone ? 5 : movesBefore);
        const bool timeGone = c.road == Road::TurnEndTimeOut;
        EXPECT_EQ(board().timeLeft, timeGone ? 20 : secondsBefore);
        Frames(6 + kCloseFrames);
        ASSERT_NE(FramesUntil([&] { return board().resolvePasses == 0; }), -1);
        EXPECT_FALSE(FailShown());
        EXPECT_EQ(board().state, GameState::WaitUserSwap);
        EXPECT_FALSE(board().stopTimer);
        EXPECT_FALSE(board().swapLock);
        EXPECT_FALSE(board().timeBombTimeOver);
        EXPECT_EQ(data().CoinCount(), 1100);
        EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife);
    } else {
        Decline();
        EXPECT_TRUE(FailShown());
        EXPECT_EQ(board().state, GameState::GameFailed);
        EXPECT_TRUE(board().stopTimer);
        EXPECT_EQ(data().CoinCount(), 2000);
        EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, FailRoadsTest,
    ::testing::Values(FailCase{"MovesOutBought", Road::MovesOut, false, true},
                      FailCase{"MovesOutDeclined", Road::MovesOut, false, false},
                      FailCase{"TimedMovesOutBought", Road::MovesOut, true, true},
                      FailCase{"TimedMovesOutDeclined", Road::MovesOut, true, false},
                      FailCase{"TurnEndTimeOutBought", Road::TurnEndTimeOut, true, true},
                      FailCase{"TurnEndTimeOutDeclined", Road::TurnEndTimeOut, true, false},
                      FailCase{"MonsterAtTheTopBought", Road::MonsterAtTheTop, false, true},
                      FailCase{"MonsterAtTheTopDeclined", Road::MonsterAtTheTop, false, false},
                      FailCase{"TimeBombBought", Road::TimeBomb, false, true},
                      FailCase{"TimeBombDeclined", Road::TimeBomb, false, false},
                      FailCase{"TimedTimeBombBought", Road::TimeBomb, true, true},
                      FailCase{"TimedTimeBombDeclined", Road::TimeBomb, true, false}),
    [](const ::testing::TestParamInfo<FailCase>& param) { return std::string(param.param.name); });

using FailTimingTest = FailRoadsTest;

// Moves out: failed at once, the offer reported 0.5 s later and open 2.5 s after that.
TEST_F(FailTimingTest, MovesOutReportsHalfASecondLater) {
    Open({"", Road::MovesOut, false, false});
    board().moveLeft = 0;
    board().swapLock = true;
    board().StartRoutine(board().OnLevelFailed());
    EXPECT_EQ(board().state, GameState::GameFailed);
    EXPECT_FALSE(offer().Reported());
    const int reported = FramesUntil([&] { return offer().Reported(); });
    EXPECT_NEAR(reported, 30, 1);
    EXPECT_FALSE(board().swapLock);
    const int opened = FramesUntil([&] { return OfferOpen(); });
    EXPECT_NEAR(opened, 150, 1);
}

// A monster at the top: the offer is reported 1 s after the level fails.
TEST_F(FailTimingTest, AMonsterAtTheTopReportsASecondLater) {
    Open({"", Road::MonsterAtTheTop, false, false});
    Fail({"", Road::MonsterAtTheTop, false, false});
    ASSERT_NE(FramesUntil([&] { return board().state == GameState::GameFailed; }), -1);
    const int reported = FramesUntil([&] { return offer().Reported(); });
    EXPECT_NEAR(reported, 60, 2);
}

// A turn with no move left still fails on a time bomb; the continue bought
// then mends both causes, so the level goes on.
TEST_F(FailTimingTest, ATimeBombAtTheLastMoveIsMendedWithMoves) {
    Open({"", Road::TimeBomb, false, true});
    board().moveLeft = 0;
    Fail({"", Road::TimeBomb, false, true});
    ASSERT_NE(FramesUntil([&] { return OfferOpen(); }, 6 * 60), -1);
    Buy();
    EXPECT_EQ(board().moveLeft, 5);
    EXPECT_FALSE(FailShown());
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
}

}  // namespace
}  // namespace crumble::test
