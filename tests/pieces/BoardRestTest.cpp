#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardRest.h"
#include "pieces/BoardFixture.h"
#include "support/CaseName.h"

namespace crumble::test {
namespace {

using BoardRestTest = BoardFixture;

const std::vector<std::string> kBoard = {"1 2 3", "2 3 1", "3 1 2"};

TEST_F(BoardRestTest, ABuiltBoardIsAtRest) {
    Board& built = Build(kBoard, 3);
    EXPECT_EQ(BoardRest::Holder(built), "");
    EXPECT_TRUE(BoardRest::AtRest(built));
}

// Each thing that can still change the board keeps it from rest, and says so.
struct Unsettled {
    const char* what;
    std::function<void(Board&, Item&)> make;
    const char* says;
};

class BoardRestCase : public BoardFixture, public ::testing::WithParamInterface<Unsettled> {};

TEST_P(BoardRestCase, KeepsTheBoardFromRestAndSaysSo) {
    Board& built = Build(kBoard, 3);
    ASSERT_TRUE(BoardRest::AtRest(built));
    GetParam().make(built, *Piece(1, 1));
    EXPECT_FALSE(BoardRest::AtRest(built));
    EXPECT_NE(BoardRest::Holder(built).find(GetParam().says), std::string::npos)
        << BoardRest::Holder(built);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BoardRestCase,
    ::testing::Values(
        Unsettled{"reshuffle", [](Board& b, Item&) { b.state = GameState::NoMatchesRegenerate; },
                  "the state is not WaitUserSwap"},
        Unsettled{"bonus time", [](Board& b, Item&) { b.state = GameState::BonusTime; },
                  "the state is not WaitUserSwap"},
        Unsettled{"swap or pass", [](Board& b, Item&) { b.swapLock = true; },
                  "a swap or a resolve pass"},
        Unsettled{"resolve pass", [](Board& b, Item&) { b.resolvePasses = 1; },
                  "1 resolve passes running"},
        Unsettled{"rescan", [](Board& b, Item&) { b.rescans = 2; }, "2 rescans running"},
        Unsettled{"sweep", [](Board& b, Item&) { b.sweepsAndBlasts = 1; },
                  "1 sweeps or blasts running"},
        Unsettled{"end of turn", [](Board& b, Item&) { b.matchCount = 1; },
                  "1 resolve passes in their end"},
        Unsettled{"flight", [](Board& b, Item&) { b.SetFlyingItem(2); }, "2 pieces flying"},
        Unsettled{"destroy list", [](Board& b, Item& p) { b.listDestroyingItem.emplace_back(&p); },
                  "1 pieces listed as destroying"},
        Unsettled{"drop list", [](Board& b, Item& p) { b.DroppingItemList.emplace_back(&p); },
                  "1 pieces listed as falling"},
        Unsettled{"falling", [](Board&, Item& p) { p.dropping = true; }, "1 pieces falling"},
        Unsettled{"destroying", [](Board&, Item& p) { p.destroying = true; },
                  "1 pieces in their destroy animation"},
        Unsettled{"swapping", [](Board&, Item& p) { p.swapping = true; }, "1 pieces swapping"},
        Unsettled{"armed bomb", [](Board&, Item& p) { p.isSecondBomb = true; },
                  "1 armed bombs waiting for their second blast"},
        Unsettled{"wave", [](Board& b, Item&) { b.inBreakerEffect = true; }, "a board-wide wave"},
        Unsettled{"big cross", [](Board& b, Item&) { b.inBigCross = true; }, "a big cross"},
        Unsettled{"colour piece", [](Board& b, Item&) { b.inRainbowDestroy = true; },
                  "a colour-piece effect"},
        Unsettled{"charge", [](Board& b, Item&) { b.inMagicCharging = true; }, "the charge meter"},
        Unsettled{"beam",
                  [](Board& b, Item& p) { b.dictEffectItem.emplace_back(&p, Ref<GameObject>()); },
                  "1 pieces with a beam"},
        Unsettled{"fish", [](Board& b, Item& p) { b.butterflyFlyingToList.emplace_back(&p); },
                  "1 fish in flight"}),
    CaseName());

// A won or failed level is settled even though a won one keeps its lock up.
TEST_F(BoardRestTest, AFinalStateIsAtRestWithItsLockUp) {
    Board& built = Build(kBoard, 3);
    for (const GameState state : {GameState::GameWin, GameState::GameFailed}) {
        built.state = state;
        built.swapLock = true;
        EXPECT_TRUE(BoardRest::AtRest(built)) << BoardRest::Holder(built);
        built.matchCount = 1;
        EXPECT_FALSE(BoardRest::AtRest(built));
        built.matchCount = 0;
    }
}

// A decided level stops a fall where it is, so the fall and the pass waiting
// for it no longer hold the board; in play they do, and a decided board whose
// refill still has a step to take is not at rest either.
TEST_F(BoardRestTest, ADecidedLevelHoldsItsFallStill) {
    Board& built = Build(kBoard, 3, [](LevelLoader& level) { level.spawnerTileData = {0, 1, 2}; });
    Item& piece = *Piece(1, 1);
    piece.dropping = true;
    built.DroppingItemList.emplace_back(&piece);
    built.resolvePasses = 1;
    built.state = GameState::WaitUserSwap;
    EXPECT_FALSE(BoardRest::AtRest(built));
    for (const GameState state : {GameState::GameWin, GameState::GameFailed}) {
        built.state = state;
        EXPECT_TRUE(BoardRest::AtRest(built)) << BoardRest::Holder(built);
    }
    built.rescans = 1;
    EXPECT_FALSE(BoardRest::AtRest(built)) << "only what waits for the fall is held";
    built.rescans = 0;
    Piece(0, 2)->Destroy(false, true);
    ASSERT_GT(FramesUntil([&] { return Cell(0, 2).item == nullptr; }), 0);
    EXPECT_FALSE(BoardRest::AtRest(built)) << "a cell is left to fill";
}

// A real turn: a line on the board is cleared, the cells refill from above,
// and only once everything has landed and the pass has ended is the board at
// rest again, full.
TEST_F(BoardRestTest, ATurnIsNotAtRestUntilTheRefillHasLandedAndThePassEnded) {
    Board& built = Build({"1 1 1", "2 3 2", "3 2 3"}, 3, [](LevelLoader& level) {
        level.spawnerTileData = {0, 1, 2};
    });
    built.FindMatches();
    EXPECT_FALSE(BoardRest::AtRest(built));
    bool sawFalling = false;
    const int frames = FramesUntil([&] {
        sawFalling = sawFalling || BoardRest::Holder(built).find("falling") != std::string::npos;
        return BoardRest::AtRest(built);
    });
    ASSERT_GT(frames, 0) << BoardRest::Holder(built);
    EXPECT_TRUE(sawFalling);
    EXPECT_EQ(built.state, GameState::WaitUserSwap);
    for (int j = 0; j < 3; ++j) {
        ASSERT_NE(Piece(0, j), nullptr);
        EXPECT_FALSE(Piece(0, j)->dropping);
    }
}

// A row breaker fired on its own: its swept pieces are gone, their cells
// empty, and no pass has started yet (the sweep starts its own once it is
// done). Another pass may have ended the turn and dropped the lock meanwhile,
// so only the sweep itself holds the board; a swap made then would meet
// pieces falling into the gap.
TEST_F(BoardRestTest, ASweepHoldsTheBoardUntilItsClosingPassHasRefilledTheGap) {
    Board& built = Build({"1 2 3", "2 3 1", "R3 1 2"}, 3, [](LevelLoader& level) {
        level.spawnerTileData = {0, 1, 2};
    });
    const std::vector<Ref<Item>> swept{Piece(2, 0), Piece(2, 1), Piece(2, 2)};
    Piece(2, 0)->Destroy(false, true);
    const auto gone = [&] {
        return std::none_of(swept.begin(), swept.end(), [](const Ref<Item>& p) { return bool(p); });
    };
    ASSERT_GT(FramesUntil(gone), 0);
    ASSERT_EQ(built.resolvePasses, 0) << "the closing pass has not started";
    ASSERT_EQ(Cell(2, 1).item, nullptr);
    EXPECT_FALSE(BoardRest::AtRest(built));
    EXPECT_NE(BoardRest::Holder(built).find("1 sweeps or blasts running"), std::string::npos)
        << BoardRest::Holder(built);
    ASSERT_GT(FramesUntil([&] { return BoardRest::AtRest(built); }), 0) << BoardRest::Holder(built);
    for (int j = 0; j < 3; ++j) EXPECT_NE(Piece(2, j), nullptr) << "column " << j;
}

// Several things at once are all named.
TEST_F(BoardRestTest, NamesEverythingThatHolds) {
    Board& built = Build(kBoard, 3);
    Piece(0, 0)->dropping = true;
    Piece(2, 2)->dropping = true;
    built.inBigCross = true;
    EXPECT_EQ(BoardRest::Holder(built), "2 pieces falling, a big cross running");
}

}  // namespace
}  // namespace crumble::test
