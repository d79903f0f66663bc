#include <gtest/gtest.h>

#include <string>

#include "board/Board.h"
#include "game/FixtureReplay.h"
#include "game/ReplaySession.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "ui/ingame/UIOutOfMove.h"

namespace crumble {
namespace {

// A level of one move whose target no move can meet, played headless from a
// recorded swap: the move is spent, the board settles, the level is lost on
// moves, and the continue offer opens at its first price.
TEST(LostOnMovesReplay, TheLastMoveSpentOpensTheContinueOffer) {
    const test::TempFolder folder;
    Settings settings = test::FixtureSettings("one_move.txt", "one_move_lost.jsonl", 1,
                                              (folder.path() / "data").string());
    settings.dumpBoard = (folder.path() / "board.json").string();
    Result<Replay> replay = test::ReadFixture(settings);
    ASSERT_TRUE(replay.ok()) << replay.error();

    ReplaySession session(settings);
    ASSERT_TRUE(session.Open().ok());
    EXPECT_EQ(session.Play(std::move(replay).value()), 0);

    const Board* board = GameObject::FindObjectOfType<Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->state, GameState::GameFailed);
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_EQ(board->movesMade, 1);
    ASSERT_TRUE(board->outofmoveUI);
    EXPECT_TRUE(board->outofmoveUI->gameObject().activeSelf());
    EXPECT_EQ(board->outofmoveUI->textPirce->text(), "900");
    EXPECT_TRUE(board->alreadyAnalyticsLevelFailed);
}

}  // namespace
}  // namespace crumble
