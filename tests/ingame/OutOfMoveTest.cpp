#include <string>
#include <vector>

#include "ingame/OutOfMoveFixture.h"
#include "services/Price.h"
#include "ui/framework/UIManager.h"

namespace crumble::test {
namespace {

using OutOfMoveTest = OutOfMoveFixture;

TEST_F(OutOfMoveTest, ThePanelsWaitHiddenAndTheBoardFindsThem) {
    PlayOpen();
    ASSERT_TRUE(board().outofmoveUI);
    ASSERT_TRUE(board().failedUI);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(FailShown());
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// The word comes at once, the offer 2.5 s later.
TEST_F(OutOfMoveTest, TheOfferOpensTwoAndAHalfSecondsAfterTheReport) {
    PlayOpen();
    board().moveLeft = 0;
    offer().Show();
    EXPECT_TRUE(offer().Reported());
    const int frames = FramesUntil([&] { return OfferOpen(); });
    EXPECT_NEAR(frames, 150, 1);
    EXPECT_EQ(PriceShown(), "900");
    EXPECT_EQ(offer().outOfMoveTime, 1);
}

// Each offer of the level costs more: 900, 1200, then 1500 for every later one.
TEST_F(OutOfMoveTest, EachOfferOfALevelCostsMoreUpToFifteenHundred) {
    PlayOpen();
    data().SetCoinCount(10000);
    const std::vector<int> ladder = {Price::OutOfMove1, Price::OutOfMove2, Price::OutOfMove3,
                                     Price::OutOfMove3};
    int coins = 10000;
    for (std::size_t offerNumber = 0; offerNumber < ladder.size(); ++offerNumber) {
        FailOnMoves();
        ASSERT_TRUE(OfferOpen()) << "offer " << offerNumber + 1;
        EXPECT_EQ(PriceShown(), std::to_string(ladder[offerNumber]));
        Buy();
        coins -= ladder[offerNumber];
        EXPECT_EQ(data().CoinCount(), coins) << "offer " << offerNumber + 1;
        EXPECT_FALSE(OfferOpen());
    }
}

// What a bought continue mends: the cause that stopped the level, whatever
// the mode, so the level can always go on.
struct Purchase {
    const char* name;
    bool timed;
    int moves;
    int seconds;
    bool bomb;
    int movesAfter;
    int secondsAfter;
};

void PrintTo(const Purchase& c, std::ostream* out) {
    *out << c.name;
}

class OutOfMovePurchaseTest : public OutOfMoveFixture,
                              public ::testing::WithParamInterface<Purchase> {};

TEST_P(OutOfMovePurchaseTest, ABoughtContinueMendsTheCauseAndPlayResumes) {
    const Purchase& c = GetParam();
    PlayOpen();
    data().SetCoinCount(1000);
    board().timeMode = c.timed;
    board().moveLeft = c.moves;
    board().timeLeft = c.seconds;
    board().timeBombTimeOver = c.bomb;
    board().state = GameState::GameFailed;
    board().stopTimer = true;
    board().swapLock = true;
    board().findMatchesCauseBySwap = true;
    offer().Show();
    Frames(kOpenFrames);
    offer().OnBuy();
    EXPECT_EQ(data().CoinCount(), 100);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_FALSE(board().swapLock);
    EXPECT_FALSE(board().findMatchesCauseBySwap);
    EXPECT_EQ(board().moveLeft, c.movesAfter);
    EXPECT_EQ(board().timeLeft, c.secondsAfter);
    EXPECT_FALSE(board().timeBombTimeOver);
    // The clock stays stopped until play resumes, when the offer has gone.
    EXPECT_TRUE(board().stopTimer);
    Frames(6 + kCloseFrames);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(FailShown());
    EXPECT_FALSE(board().stopTimer);
    EXPECT_EQ(board().state, GameState::WaitUserSwap);
    EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, OutOfMovePurchaseTest,
    ::testing::Values(Purchase{"AMovesLevelOutOfMovesGetsFiveMoves", false, 0, 0, false, 5, 0},
                      Purchase{"ATimedLevelOutOfTimeGetsTwentySeconds", true, 4, 0, false, 4, 20},
                      Purchase{"ATimedLevelOutOfMovesGetsFiveMoves", true, 0, 12, false, 5, 12},
                      Purchase{"AMovesLevelAfterATimeBombOnlyClearsIt", false, 6, 0, true, 6, 0},
                      Purchase{"ATimedLevelAfterATimeBombOnlyClearsIt", true, 6, 12, true, 6, 12},
                      Purchase{"ATimeBombWithNoMoveLeftAlsoGetsMoves", false, 0, 0, true, 5, 0}),
    [](const ::testing::TestParamInfo<Purchase>& param) { return std::string(param.param.name); });

// Short of coins: the shop opens over the offer, nothing is charged and the
// offer stays at its price.
TEST_F(OutOfMoveTest, WithoutEnoughCoinsTheShopOpensAndNothingIsCharged) {
    PlayOpen();
    data().SetCoinCount(899);
    FailOnMoves();
    offer().OnBuy();
    Frames(kCloseFrames);
    EXPECT_EQ(data().CoinCount(), 899);
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(PriceShown(), "900");
    EXPECT_EQ(board().moveLeft, 0);
    EXPECT_EQ(board().state, GameState::GameFailed);
    EXPECT_NE(UIManager::Instance()->GetPanel(UIType::Store), nullptr);
}

TEST_F(OutOfMoveTest, ExactlyThePriceBuysTheContinue) {
    PlayOpen();
    data().SetCoinCount(900);
    FailOnMoves();
    Buy();
    EXPECT_EQ(data().CoinCount(), 0);
    EXPECT_EQ(board().moveLeft, 5);
    EXPECT_FALSE(OfferOpen());
}

// The buttons are blocked from a purchase until the panel has gone: a second
// tap buys nothing more.
TEST_F(OutOfMoveTest, APurchaseIsMadeOnce) {
    PlayOpen();
    data().SetCoinCount(5000);
    FailOnMoves();
    offer().OnBuy();
    EXPECT_TRUE(offer().panelRaycastMask->activeSelf());
    offer().OnBuy();
    Frames(3);
    offer().OnBuy();
    offer().OnClose();
    Frames(kCloseFrames);
    EXPECT_EQ(data().CoinCount(), 4100);
    EXPECT_EQ(board().moveLeft, 5);
    EXPECT_FALSE(offer().panelRaycastMask->activeSelf());
}

// Declined, the level stays failed with its clock stopped: the fail panel
// opens once, spends one life, and no other offer follows.
TEST_F(OutOfMoveTest, DecliningOpensTheFailPanelAndNothingLoopsBack) {
    PlayOpen();
    board().timeMode = true;
    board().timeLeft = 0;
    board().state = GameState::GameFailed;
    board().stopTimer = true;
    offer().ShowNoMoreTime();
    Frames(kOpenFrames);
    Decline();
    EXPECT_FALSE(OfferOpen());
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife - 1);
    EXPECT_TRUE(board().stopTimer);
    EXPECT_EQ(board().state, GameState::GameFailed);
    // Later reports of the same failure are dropped.
    offer().ShowNoMoreTime();
    offer().Show();
    Frames(kOpenFrames);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(offer().outOfMoveTime, 1);
    EXPECT_EQ(data().LifeAmount(), GameDataManager::MaxLife - 1);
}

// A second report while the first is pending is the same failure seen twice:
// one offer opens, for the first cause, at the first price.
TEST_F(OutOfMoveTest, ASecondReportWhileOneIsPendingIsDropped) {
    PlayOpen();
    board().timeMode = true;
    board().timeLeft = 0;
    offer().ShowNoMoreTime();
    Frames(60);
    offer().ShowNoMoreTime();
    offer().Show();
    Frames(kOpenFrames);
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(offer().outOfMoveTime, 1);
    EXPECT_EQ(PriceShown(), "900");
    EXPECT_TRUE(offer().imageOutOfTime->gameObject().activeSelf());
    EXPECT_FALSE(offer().imageOutOfMove->gameObject().activeSelf());
    EXPECT_FALSE(board().alreadyAnalyticsLevelFailed);  // only a moves report is counted
}

// The failure goes to the analytics once per level, however often the offer opens.
TEST_F(OutOfMoveTest, AMovesReportIsCountedOncePerLevel) {
    PlayOpen();
    data().SetCoinCount(5000);
    EXPECT_FALSE(board().alreadyAnalyticsLevelFailed);
    FailOnMoves();
    EXPECT_TRUE(board().alreadyAnalyticsLevelFailed);
    Buy();
    FailOnMoves();
    EXPECT_TRUE(board().alreadyAnalyticsLevelFailed);
    EXPECT_EQ(offer().outOfMoveTime, 2);
}

// The pictures say what ran out and what a continue buys.
struct Pictures {
    const char* name;
    bool timed;
    int moves;
    int seconds;
    bool bomb;
    bool movesTitle;
    const char* content;  // "moves", "time" or "defuse"
};

void PrintTo(const Pictures& c, std::ostream* out) {
    *out << c.name;
}

class OutOfMovePicturesTest : public OutOfMoveFixture,
                              public ::testing::WithParamInterface<Pictures> {};

TEST_P(OutOfMovePicturesTest, ThePicturesShowTheCauseAndWhatAContinueBuys) {
    const Pictures& c = GetParam();
    PlayOpen();
    board().timeMode = c.timed;
    board().moveLeft = c.moves;
    board().timeLeft = c.seconds;
    board().timeBombTimeOver = c.bomb;
    if (c.timed && !c.bomb)
        offer().ShowNoMoreTime();
    else
        offer().Show();
    Frames(kOpenFrames);
    const auto shown = [](const auto& part) { return part->gameObject().activeSelf(); };
    const std::string content = c.content;
    EXPECT_EQ(shown(offer().imageOutOfMove), c.movesTitle);
    EXPECT_EQ(shown(offer().imageOutOfTime), !c.movesTitle);
    EXPECT_EQ(shown(offer().imageContentOutOfMove), content == "moves");
    EXPECT_EQ(shown(offer().imageContentOutOfTime), content == "time");
    EXPECT_EQ(shown(offer().textDefuse), content == "defuse");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, OutOfMovePicturesTest,
    ::testing::Values(Pictures{"MovesRanOut", false, 0, 0, false, true, "moves"},
                      Pictures{"TimeRanOut", true, 3, 0, false, false, "time"},
                      Pictures{"ATimeBombWentOff", false, 3, 0, true, true, "defuse"}),
    [](const ::testing::TestParamInfo<Pictures>& param) { return std::string(param.param.name); });

TEST_F(OutOfMoveTest, TheCoinBalanceFollowsTheRefresh) {
    PlayOpen();
    FailOnMoves();
    data().SetCoinCount(1234);
    Frames(1);
    EXPECT_EQ(offer().textCoinCount->text(), "1234");
}

}  // namespace
}  // namespace crumble::test
