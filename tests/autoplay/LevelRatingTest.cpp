/*
 * Checks how finished runs become the figures a level is judged by. A RunRecord is written as one
 * line of text and read back, LevelRating folds the records of a level into rates and averages,
 * and RatingDoc sets those ratings against each level's band in a Markdown page. The tests follow
 * that path with records built by hand, so every expected figure can be worked out from the
 * numbers beside it, and no board is played.
 */
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/LevelRating.h"
#include "autoplay/RatingDoc.h"

namespace crumble {
namespace {

using Outcome = RunResult::Outcome;

// The score is derived from the moves, 100 for each, so 12 moves must read back as 1200. Fields
// not set here, such as `timed` and `error`, keep the defaults of RunRecord.
RunRecord Record(int level, int run, Outcome outcome, int movesMade, int movesLeft) {
    RunRecord record;
    record.level = level;
    record.run = run;
    record.outcome = outcome;
    record.movesMade = movesMade;
    record.movesLeft = movesLeft;
    record.score = 100 * movesMade;
    return record;
}

TEST(RunRecordTest, LineReadsBackWithItsError) {
    RunRecord record = Record(7, 3, Outcome::Error, 12, 4);
    // The message holds spaces and a colon, so the reader has to take the rest of the line as the
    // error, not just its next word.
    record.error = "the board did not come to rest: 2 pieces falling";
    RunRecord read;
    ASSERT_TRUE(RunRecord::Read(record.Line(), read));
    EXPECT_EQ(read.level, 7);
    EXPECT_EQ(read.run, 3);
    EXPECT_EQ(read.outcome, Outcome::Error);
    EXPECT_EQ(read.movesMade, 12);
    EXPECT_EQ(read.score, 1200);
    EXPECT_FALSE(read.timed);
    EXPECT_EQ(read.error, record.error);

    // The same `read` is filled again, so this also shows that a second read replaces the flag
    // left by the first.
    record.timed = true;
    ASSERT_TRUE(RunRecord::Read(record.Line(), read));
    EXPECT_TRUE(read.timed);
}

TEST(RunRecordTest, DamagedLinesAreRefused) {
    RunRecord read;
    // In turn: nothing, too few numbers, 9 as the third number, a word in place of the first, nine
    // numbers instead of ten, and 2 as the last.
    for (const char* line : {"", "7 3", "7 3 9 1 1 1 1 1 1 0", "x 3 0 1 1 1 1 1 1 0",
                             "7 3 0 1 1 1 1 1 1", "7 3 0 1 1 1 1 1 1 2"})
        EXPECT_FALSE(RunRecord::Read(line, read)) << line;
}

// 40 runs: 30 wins taking 10 to 39 moves, 7 losses, one unfinished, 2 errors. The best 5% of
// 40 runs are two runs: the wins in 10 and 11 moves.
TEST(LevelRatingTest, WinRateAndTheBestFivePercent) {
    std::vector<RunRecord> runs;
    // Moves fall from 39 to 10 as k rises, so the quickest wins come last and a rating that took
    // the first two would give 38.5. Moves left run through 0 to 4 six times, which averages 2.0.
    for (int k = 0; k < 30; ++k) runs.push_back(Record(4, k, Outcome::Win, 39 - k, k % 5));
    for (int k = 30; k < 37; ++k) runs.push_back(Record(4, k, Outcome::Loss, 40, 0));
    runs.push_back(Record(4, 37, Outcome::Unfinished, 40, 0));
    // These carry 37 moves left after only 3 moves, so counting them among the wins would spoil
    // both averages below.
    for (int k = 38; k < 40; ++k) runs.push_back(Record(4, k, Outcome::Error, 3, 37));
    const LevelRating rating = LevelRating::Of(4, runs);
    EXPECT_EQ(rating.runs, 40);
    EXPECT_EQ(rating.wins, 30);
    EXPECT_EQ(rating.losses, 7);
    EXPECT_EQ(rating.unfinished, 1);
    EXPECT_EQ(rating.errors, 2);
    // 30 of all 40 runs: unfinished runs and errors stay in the divisor. Over wins and losses
    // alone it would be 30 / 37.
    EXPECT_DOUBLE_EQ(rating.winRate, 0.75);
    EXPECT_DOUBLE_EQ(rating.movesLeftOnWin, 2.0);
    // The share is taken of the runs, not of the wins: 5% of 40 is 2, and (10 + 11) / 2 = 10.5.
    EXPECT_DOUBLE_EQ(rating.best5MovesToWin, 10.5);
}

TEST(LevelRatingTest, NoWinLeavesTheMovesToWinEmpty) {
    // With no win there is nothing to average, and the result is a plain 0 rather than a NaN or
    // the 20 moves of the loss.
    const LevelRating rating = LevelRating::Of(1, {Record(1, 0, Outcome::Loss, 20, 0)});
    EXPECT_DOUBLE_EQ(rating.winRate, 0);
    EXPECT_DOUBLE_EQ(rating.best5MovesToWin, 0);
}

TEST(LevelRatingTest, AllSortsRunsByLevel) {
    // Level 3 comes first and is split around level 1, so the runs must be gathered by level and
    // not just by neighbours.
    const std::vector<LevelRating> ratings =
        LevelRating::All({Record(3, 0, Outcome::Win, 5, 1), Record(1, 0, Outcome::Loss, 9, 0),
                          Record(3, 1, Outcome::Loss, 9, 0)});
    ASSERT_EQ(ratings.size(), 2u);
    EXPECT_EQ(ratings[0].level, 1);
    EXPECT_EQ(ratings[1].level, 3);
    EXPECT_DOUBLE_EQ(ratings[1].winRate, 0.5);
}

// Band edges count as inside; the page says how many levels are in band and
// has a row a level.
TEST(RatingDocTest, CountsTheLevelsInTheirBands) {
    LevelRating low;
    low.level = 1;
    low.runs = 10;
    low.wins = 7;
    // The same literal as the band's lower edge, so the comparison meets exact equality.
    low.winRate = 0.70;
    LevelRating high = low;
    high.level = 2;
    high.wins = 10;
    high.winRate = 1.0;
    const std::vector<LevelNote> notes{{1, "first", 0.70, 0.98, false},
                                       {2, "second", 0.70, 0.98, true}};
    EXPECT_TRUE(RatingDoc::InBand(low, notes[0]));
    EXPECT_FALSE(RatingDoc::InBand(high, notes[1]));
    const std::string page =
        RatingDoc::Markdown({low, high}, notes, "autoplay --levels 1-2", "p.svg");
    // The two counts are independent: level 1 is the one in its band, level 2 the one marked hard.
    EXPECT_NE(page.find("1 of 2 levels lie in their win-rate band; 1 are marked hard"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("| 1 | first |  | 70%-98% | 70% | yes |"), std::string::npos) << page;
    EXPECT_NE(page.find("| 2 | second | hard | 70%-98% | 100% | no |"), std::string::npos) << page;
    EXPECT_EQ(page.find("Hardly any run won"), std::string::npos);
}

// A timed level's wins are told in seconds left on the clock, the others in moves.
TEST(RatingDocTest, TimedLevelsShowSecondsLeft) {
    // Both figures are set and differ, so a row that showed the 40 moves left instead of the 17
    // seconds would be caught.
    RunRecord timedWin = Record(9, 1, Outcome::Win, 12, 40);
    timedWin.timed = true;
    timedWin.secondsLeft = 17;
    const LevelRating timed = LevelRating::Of(9, {timedWin});
    const LevelRating counted = LevelRating::Of(10, {Record(10, 1, Outcome::Win, 12, 4)});
    EXPECT_TRUE(timed.timed);
    EXPECT_FALSE(counted.timed);
    const std::vector<LevelNote> notes{{9, "timed", 0.70, 1.00, false},
                                       {10, "counted", 0.70, 1.00, false}};
    const std::string page = RatingDoc::Markdown({timed, counted}, notes, "autoplay", "p.svg");
    EXPECT_NE(page.find("| 9 | timed |  | 70%-100% | 100% | yes | 17.0 s |"), std::string::npos)
        << page;
    EXPECT_NE(page.find("| 10 | counted |  | 70%-100% | 100% | yes | 4.0 |"), std::string::npos)
        << page;
}

}  // namespace
}  // namespace crumble
