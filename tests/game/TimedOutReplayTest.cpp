#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardRest.h"
#include "game/FixtureReplay.h"
#include "game/ReplaySession.h"
#include "pieces/Item.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "services/GameDataManager.h"
#include "support/TempFolder.h"
#include "ui/ingame/UIOutOfMove.h"

namespace crumble {
namespace {

int FallingPieces() {
    const std::vector<Item*> pieces = GameObject::FindObjectsOfType<Item>();
    return static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](const Item* p) { return p->dropping; }));
}

// A recorded game of a timed level whose clock runs out while a cascade is
// still falling. The clock does not wait for the board: the level is lost at
// once and the falling pieces stop where they are. The replay still ends, with
// the board at rest behind the out-of-time offer, and a bought continue lets
// the stopped fall land and play go on.
TEST(TimedOutReplay, TheClockStopsACascadeAndABoughtContinueLetsItLand) {
    const test::TempFolder folder;
    Settings settings = test::FixtureSettings("timed_out.txt", "timed_out.jsonl", 5,
                                              (folder.path() / "data").string());
    Result<Replay> replay = test::ReadFixture(settings);
    ASSERT_TRUE(replay.ok()) << replay.error();

    ReplaySession session(settings);
    ASSERT_TRUE(session.Open().ok());
    ASSERT_EQ(session.Play(std::move(replay).value()), 0);

    Board* board = GameObject::FindObjectOfType<Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->state, GameState::GameFailed);
    EXPECT_EQ(board->timeLeft, 0);
    EXPECT_GT(FallingPieces(), 0) << "the clock ran out with the cascade still falling";
    EXPECT_TRUE(BoardRest::AtRest(*board)) << BoardRest::Holder(*board);

    const int stopped = FallingPieces();
    for (int frame = 0; frame < 3 * App::kFramesPerSecond; ++frame) session.app().Frame();
    EXPECT_EQ(FallingPieces(), stopped) << "nothing falls while the offer is open";
    ASSERT_TRUE(board->outofmoveUI);
    ASSERT_TRUE(board->outofmoveUI->gameObject().activeSelf());
    ASSERT_TRUE(board->outofmoveUI->imageOutOfTime);
    EXPECT_TRUE(board->outofmoveUI->imageOutOfTime->gameObject().activeSelf());

    GameDataManager::Instance()->SetCoinCount(board->outofmoveUI->Price());
    board->outofmoveUI->OnBuy();
    EXPECT_EQ(board->timeLeft, UIOutOfMove::kContinueSeconds);
    int frames = 0;
    for (; frames < 10 * App::kFramesPerSecond; ++frames) {
        session.app().Frame();
        if (FallingPieces() == 0 && BoardRest::AtRest(*board)) break;
    }
    EXPECT_LT(frames, 10 * App::kFramesPerSecond) << BoardRest::Holder(*board);
    EXPECT_EQ(board->state, GameState::WaitUserSwap);
    EXPECT_GT(board->timeLeft, 0);
}

}  // namespace
}  // namespace crumble
