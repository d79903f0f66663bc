/*
 * Plays level 1 with injected pointer input while a recorder writes the game to a file, then
 * replays that file in a second session and compares the two board dumps as text. Between the two
 * runs the recording itself is read back and checked. The runs share level and seed but not the
 * data folder, and the first session ends before the second opens.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "board/Board.h"
#include "board/BoardDump.h"
#include "board/BoardRest.h"
#include "game/ReplayReader.h"
#include "game/ReplayRecorder.h"
#include "game/ReplayRunner.h"
#include "game/ReplaySession.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty text, not an
// error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The separate data folder keeps the replay from starting on the save that the played game left
// behind.
Settings LevelOne(const test::TempFolder& folder, const std::string& data) {
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.level = 1;
    settings.seed = 1;
    settings.dataDir = (folder.path() / data).string();
    return settings;
}

// Injected input takes screen points, while the test thinks in world points. The main camera is
// dereferenced unchecked, so this may be called only once the scene has one.
Vector2 ScreenAt(Vector2 world) {
    const Vector3 point = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {point.x, point.y};
}

// A player's game, recorded: a press off the board (left out), then a swap
// dragged past the board's right edge (written at the edge). Replayed, the
// recording leaves the same board the player left.
TEST(ReplayRecorder, WhatItWritesReplaysToTheSameBoard) {
    const test::TempFolder folder;
    Settings playing = LevelOne(folder, "data-played");
    playing.record = (folder.path() / "game.jsonl").string();
    std::string played;
    {
        // The board and the app live inside this block, so the dump is taken before it closes and
        // leaves it as plain text.
        ReplaySession session(playing);
        ASSERT_TRUE(session.Open().ok());
        // Recording begins after the session is open and before the first frame runs.
        ASSERT_TRUE(ReplayRecorder::Begin(playing, ReplayRunner::LevelBoard()).ok());
        App& app = session.app();
        while (!GameObject::FindObjectOfType<Board>()) app.Frame();
        Board& board = *GameObject::FindObjectOfType<Board>();
        const auto frame = [&app](int count) { app.RunFrames(count); };
        frame(10);
        Input::InjectPointerDown(ScreenAt({0, 9}));  // above the 7 x 7 board
        frame(1);
        Input::InjectPointerUp(ScreenAt({0, 9}));
        frame(40);
        // Cell (3, 3) swaps with (3, 4), making a line; the drag goes on
        // beyond the right edge.
        Input::InjectPointerDown(ScreenAt({0, 0}));
        // One frame after each injection puts the press, the two moves and the release on four
        // successive frames, hence the difference of 3 checked below.
        frame(1);
        Input::InjectPointerMove(ScreenAt({1.5f, 0}));
        frame(1);
        // Seven columns of 2 units centred on 0 end at x = 7, so 9 lies beyond the edge.
        Input::InjectPointerMove(ScreenAt({9, 0}));
        frame(1);
        Input::InjectPointerUp(ScreenAt({9, 0}));
        frame(1);
        while (!BoardRest::AtRest(board)) frame(1);
        played = BoardDump::Write(board);
    }

    const auto recording = ReplayReader::Read(ReadAll(playing.record), "game.jsonl");
    ASSERT_TRUE(recording.ok()) << recording.error();
    EXPECT_EQ(recording->seed, 1u);
    EXPECT_EQ(recording->level, 1);
    // The press, two moves and the release of the swap; the press and release above the board
    // would have made it six.
    ASSERT_EQ(recording->events.size(), 4u);
    EXPECT_EQ(recording->events[0].type, ReplayEvent::Type::Down);
    EXPECT_EQ(recording->events[3].type, ReplayEvent::Type::Up);
    EXPECT_EQ(recording->events[3].frame - recording->events[0].frame, 3);
    EXPECT_FLOAT_EQ(recording->events[2].world.x, 7);  // the board's right edge
    // A point held at x = 7 still counts as on the board, so the recorder's own output passes the
    // check for replays.
    EXPECT_TRUE(ReplayReader::CheckOnBoard(*recording, {7, 7, 2}, "game.jsonl").ok());

    Settings replaying = LevelOne(folder, "data-replayed");
    replaying.replay = playing.record;
    replaying.dumpBoard = (folder.path() / "board.json").string();
    Result<Replay> replay = ReplayRunner::Load(replaying);
    ASSERT_TRUE(replay.ok()) << replay.error();
    ReplaySession session(replaying);
    ASSERT_TRUE(session.Open().ok());
    ASSERT_EQ(session.Play(std::move(replay).value()), 0);
    const std::string replayed = ReadAll(replaying.dumpBoard);
    // Two equal dumps could also come from two boards on which nothing happened, so the move count
    // is pinned as well.
    EXPECT_NE(replayed.find("\"moveLeft\": 19"), std::string::npos) << replayed;
    EXPECT_EQ(replayed, played);
}

}  // namespace
}  // namespace crumble
