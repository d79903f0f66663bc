#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "board/Board.h"
#include "game/ReplayReader.h"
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
    const std::string replays = CRUMBLE_REPLAYS;
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.seed = 1;
    settings.levelFile = replays + "/one_move.txt";
    settings.replay = replays + "/one_move_lost.jsonl";
    settings.dumpBoard = (folder.path() / "board.json").string();
    settings.dataDir = (folder.path() / "data").string();
    std::ifstream in(settings.replay, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Result<Replay> replay = ReplayReader::Read(text, settings.replay);
    ASSERT_TRUE(replay.ok()) << replay.error();
    // Recorded from the repository's root; here the file is named from anywhere.
    replay.value().levelFile = settings.levelFile;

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
