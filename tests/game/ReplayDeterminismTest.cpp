#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/ReplayRunner.h"
#include "game/ReplaySession.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

// The dump a replay of level 1 leaves, played in this process with its own
// app, services and data folder.
std::string DumpAfter(const test::TempFolder& folder, const std::string& replayFile, int run) {
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.level = 1;
    settings.seed = 1;
    settings.replay = replayFile;
    settings.dumpBoard = (folder.path() / ("board-" + std::to_string(run) + ".json")).string();
    settings.dataDir = (folder.path() / ("data-" + std::to_string(run))).string();
    Result<Replay> replay = ReplayRunner::Load(settings);
    EXPECT_TRUE(replay.ok()) << replay.error();
    if (!replay) return {};
    ReplaySession session(settings);
    EXPECT_TRUE(session.Open().ok());
    EXPECT_EQ(session.Play(std::move(replay).value()), 0);
    std::ifstream in(settings.dumpBoard, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayDeterminism : public ::testing::TestWithParam<const char*> {};

// A replay and its seed give the same dump every time, also when another game
// ran before it in the same process.
TEST_P(ReplayDeterminism, TheSameReplayGivesTheSameDumpTwiceInOneProcess) {
    const test::TempFolder folder;
    const std::string replay = std::string(CRUMBLE_REPLAYS) + "/" + GetParam();
    const std::string first = DumpAfter(folder, replay, 1);
    const std::string second = DumpAfter(folder, replay, 2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayDeterminism,
                         ::testing::Values("header_only.jsonl", "three_swaps.jsonl"),
                         [](const auto& param) {
                             std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace crumble
