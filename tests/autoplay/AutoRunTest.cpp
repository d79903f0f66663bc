#include <gtest/gtest.h>

#include <string>

#include "autoplay/AutoRun.h"
#include "game/ReplaySession.h"
#include "platform/app/App.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

using test::TempFolder;

class AutoRunTest : public ::testing::Test {
protected:
    RunResult Play(int level, std::uint64_t seed, int capSeconds = 0, int lookAhead = 0) {
        RunOptions options;
        options.level = level;
        options.seed = seed;
        options.dataDir = data_.path().string();
        options.capSeconds = capSeconds;
        options.audit = true;
        options.dumpEnd = true;
        options.lookAhead = lookAhead;
        return AutoRun::Play(options);
    }

    // The board the replay leaves, played by the program's own replay run.
    std::string Replayed(const Replay& replay) {
        Settings settings = App::HeadlessSettings();
        settings.dev = true;
        settings.level = replay.level;
        settings.seed = replay.seed;
        settings.dataDir = data_.path().string();
        settings.dumpBoard = (data_.path() / "dump.json").string();
        ReplaySession session(settings);
        if (!session.Open()) return "the level did not open";
        if (session.Play(replay) != 0) return "the replay run failed";
        return test::ReadFile(settings.dumpBoard);
    }

    TempFolder data_;
};

// Runs held to this much game time: some ten turns.
constexpr int kShortRun = 25;

TEST_F(AutoRunTest, SameSeedPlaysTheSameRun) {
    const RunResult first = Play(2, 11, kShortRun);
    const RunResult second = Play(2, 11, kShortRun);
    ASSERT_NE(first.outcome, RunResult::Outcome::Error) << first.error;
    EXPECT_GT(first.movesMade, 0);
    EXPECT_EQ(first.replay.events, second.replay.events);
    EXPECT_EQ(first.endDump, second.endDump);
    EXPECT_EQ(first.frames, second.frames);
}

// The copies of the look-ahead answer from the game alone, whichever ends
// first, and leave the run's own game as it was: the run is its seed's, and
// its replay (which knows nothing of the copies) plays it again.
TEST_F(AutoRunTest, WithTheLookAheadSameSeedPlaysTheSameRunAndItsReplay) {
    constexpr int kLookAhead = 3;
    const RunResult first = Play(3, 5, kShortRun, kLookAhead);
    const RunResult second = Play(3, 5, kShortRun, kLookAhead);
    ASSERT_NE(first.outcome, RunResult::Outcome::Error) << first.error;
    EXPECT_GT(first.movesMade, 0);
    EXPECT_EQ(first.replay.events, second.replay.events);
    EXPECT_EQ(first.endDump, second.endDump);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(Replayed(first.replay), first.endDump);
}

TEST_F(AutoRunTest, AnotherSeedPlaysAnotherRun) {
    const RunResult first = Play(2, 11, kShortRun);
    const RunResult other = Play(2, 12, kShortRun);
    EXPECT_NE(first.replay.events, other.replay.events);
}

// The run is what its replay plays: the program's replay run leaves the board
// the run ended on.
TEST_F(AutoRunTest, ReplayLeavesTheBoardTheRunEndedOn) {
    const RunResult run = Play(3, 5, kShortRun);
    ASSERT_NE(run.outcome, RunResult::Outcome::Error) << run.error;
    ASSERT_FALSE(run.replay.events.empty());
    EXPECT_EQ(Replayed(run.replay), run.endDump);
}

// Level 12 seed 4 wins while the last cascade of its bonus phase still runs.
// The pieces stop where they are once a level is won, so a win declared then
// left that cascade's refill hanging above the board behind the win panel,
// and its pass (and each one the repeating match check started after it)
// waiting for good: the replay run never saw the board at rest.
TEST_F(AutoRunTest, AWonLevelComesToRestBehindItsWinPanel) {
    const RunResult run = Play(12, 4);
    ASSERT_EQ(run.outcome, RunResult::Outcome::Win) << run.error;
    const std::string board = Replayed(run.replay);
    EXPECT_NE(board.find("\"state\": \"GameWin\""), std::string::npos) << board.substr(0, 200);
}

// A won level's bonus phase spends the moves left as coins; the run reports
// what was left when the level was won, so the moves made and left add up to
// the level's 24.
TEST_F(AutoRunTest, AWinReportsTheMovesLeftBeforeTheBonusSpentThem) {
    const RunResult run = Play(3, 1);
    ASSERT_EQ(run.outcome, RunResult::Outcome::Win) << run.error;
    EXPECT_GT(run.movesLeft, 0);
    EXPECT_EQ(run.movesMade + run.movesLeft, 24);
}

// Level 1 opens its swap lesson a little after play starts. A move made
// before it changed the cells the lesson points at, and the lesson then
// accepted only a swap that no longer matched: the run found no move at all.
TEST_F(AutoRunTest, WaitsForTheLessonBeforeTheFirstMove) {
    for (const std::uint64_t seed : {3, 5, 7}) {
        const RunResult run = Play(1, seed);
        EXPECT_EQ(run.outcome, RunResult::Outcome::Win) << "seed " << seed << ": " << run.error;
    }
}

TEST_F(AutoRunTest, CapOnGameTimeEndsTheRun) {
    constexpr int kCapSeconds = 5;
    const RunResult run = Play(1, 3, kCapSeconds);
    EXPECT_EQ(run.outcome, RunResult::Outcome::Unfinished);
    EXPECT_NE(run.error.find("limit"), std::string::npos) << run.error;
    EXPECT_GT(run.movesMade, 0);
    EXPECT_LE(run.movesMade, 3);
    // Ended at the first settled board past the limit, well before the level's own end.
    EXPECT_GT(run.frames, kCapSeconds * App::kFramesPerSecond);
    EXPECT_LT(run.frames, 20 * App::kFramesPerSecond);
}

// Every move the autoplayer makes is one the game takes: a refused one would
// end the run with an error naming it. The shipped levels carry lines,
// specials, jelly, blockers and a hidden layer between them.
class AutoRunLevelTest : public AutoRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoRunLevelTest, EndsWithoutARefusedMove) {
    const RunResult run = Play(GetParam(), 1, 2 * kShortRun);
    EXPECT_EQ(run.error.find("did not take"), std::string::npos) << run.error;
    EXPECT_GT(run.movesMade, 0);
    EXPECT_NE(run.outcome, RunResult::Outcome::Error) << run.error;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoRunLevelTest, ::testing::Values(1, 5, 11));

}  // namespace
}  // namespace crumble
