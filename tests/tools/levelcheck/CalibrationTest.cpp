/*
 * Pins down how run results become a level's allowance and targets, and how the measured table is
 * written and read. The Calibration tests feed in what won runs spent and compare the chosen
 * allowance, win share or grown targets. The MeasuredMoves tests take a table through Write, Read,
 * Header and Comments, and check the exact error for text that must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/levelwriter/Calibration.h"
#include "tools/levelwriter/MeasuredMoves.h"

namespace crumble {
namespace {

// What the won runs had spent, over how many runs, and the allowance that
// comes closest to the share asked for.
TEST(CalibrationTest, AllowanceNearestTheMeantShare) {
    // `used` holds won runs only while `runs` counts lost ones too, so shares are taken over
    // `runs`. The allowance is empty when no run was won, which differs from falling back to
    // `fewest`.
    struct Case {
        const char* name;
        std::vector<int> used;
        int runs;
        double share;
        int fewest;
        std::optional<int> allowance;
    };
    // With needs 7, 9, 9, 11, 12 in 5 runs, an allowance of 7 wins 0.2 and 9 wins 0.6, so 0.55
    // picks 9. At 0.625, the allowances 12 and 14 win 0.5 and 0.75, equally far off, and the
    // larger is taken; these fractions are exact in binary, so the tie is real. With six needs of
    // 3 and two of 9, the floor of 5 already wins 0.75: nearest to 0.82, but for 0.9 the full
    // share at 9 is nearer.
    const Case cases[] = {
        {"no run won", {}, 10, 0.5, 5, std::nullopt},
        {"no runs at all", {}, 0, 0.5, 5, std::nullopt},
        {"every run won: the half of them", {10, 12, 14, 16}, 4, 0.5, 5, 12},
        {"unsorted needs", {16, 10, 14, 12}, 4, 0.5, 5, 12},
        {"every run won, all of them asked", {10, 12, 14, 16}, 4, 1.0, 5, 16},
        {"fewer wins than asked: every win", {8, 9}, 10, 0.8, 5, 9},
        {"ties win together: 3 of 5 is nearer 55% than 1 of 5", {7, 9, 9, 11, 12}, 5, 0.55, 5, 9},
        {"between two as near, the larger", {10, 12, 14, 16}, 4, 0.625, 5, 14},
        {"never under the fewest", {2, 3, 3, 4}, 4, 0.5, 5, 5},
        {"the fewest wins what the needs under it win", {3, 3, 3, 3, 3, 3, 9, 9}, 8, 0.82, 5, 5},
        {"the fewest, and past it the nearest", {3, 3, 3, 3, 3, 3, 9, 9}, 8, 0.9, 5, 9},
        {"timed: seconds, the fewest ten", {41, 55, 62, 80, 95}, 5, 0.6, 10, 62},
        {"one win in many runs", {30}, 40, 0.35, 5, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Calibration::Allowance(c.used, c.runs, c.share, c.fewest), c.allowance);
    }
}

TEST(CalibrationTest, WinShareCountsRunsWithinTheAllowance) {
    // Four wins in eight runs: a need equal to the allowance counts as won, so 9 gives 3/8, and
    // even 99 cannot pass 4/8 because the other four runs were lost. Zero runs must give 0 and not
    // a division by zero.
    const std::vector<int> used = {7, 9, 9, 11};
    EXPECT_DOUBLE_EQ(Calibration::WinShare(used, 8, 6), 0.0);
    EXPECT_DOUBLE_EQ(Calibration::WinShare(used, 8, 9), 3.0 / 8);
    EXPECT_DOUBLE_EQ(Calibration::WinShare(used, 8, 99), 0.5);
    EXPECT_DOUBLE_EQ(Calibration::WinShare(used, 0, 9), 0.0);
}

// A level won too often even in the fewest moves gets targets that make its
// meant share of runs need about a third more than the fewest.
TEST(CalibrationTest, TargetsGrowOnlyOnLevelsTooEasyAtTheFewest) {
    struct Case {
        const char* name;
        std::vector<int> used;
        int runs;
        double share;
        int fewest;
        int targets;
        int grown;
    };
    // The growth is fewest / need * 4/3, cut to whole percent before it is applied: 5 / 3 * 4/3
    // gives 222. From 150 targets with a need of 4 the factor is 166 percent, hence 249 and not
    // 250. A need of 1 would give 666 and is held at 250. In the case kept at 100, 13 of 20 runs
    // win within 5, which is 0.65 against 0.62.
    const Case cases[] = {
        {"no run won", {}, 10, 0.6, 5, 100, 100},
        {"the fewest win under the share", {4, 6, 8, 10, 12}, 5, 0.6, 5, 100, 100},
        {"a little over the share is kept",
         {2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 9, 12, 14, 16, 20, 25, 30},
         20,
         0.62,
         5,
         100,
         100},
        {"every run won in 3: 5 / 3 and a third", {3, 3, 3, 3, 3, 3, 3, 3}, 8, 0.6, 5, 100, 222},
        {"grown again from grown targets", {4, 4, 4, 4, 4, 4}, 6, 0.55, 5, 150, 249},
        {"a need of one grows two and a half times at most", {1, 1, 1, 2}, 4, 0.6, 5, 100, 250},
        {"a hard level's smaller share", {2, 4, 4, 4, 5, 5, 7, 9, 15, 30}, 10, 0.35, 5, 100, 166},
        {"timed: seconds, the fewest ten", {6, 6, 7, 8}, 4, 0.6, 10, 100, 222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Calibration::GrownTargets(c.used, c.runs, c.share, c.fewest, c.targets), c.grown);
    }
}

TEST(MeasuredMovesTest, WrittenTableReadsBack) {
    // Deliberately out of level order, with targets given for level 13 only: Write has to sort by
    // level and leave out the third number where it is the default.
    const std::vector<MeasuredMoves::Entry> entries = {{40, 18}, {13, 7, 160}, {50, 95}};
    const std::string text = MeasuredMoves::Write(entries, {"made by a test", "level allowance"});
    EXPECT_EQ(text.rfind("# made by a test\n# level allowance\n", 0), 0u) << text;
    const Result<std::vector<MeasuredMoves::Entry>> read = MeasuredMoves::Read(text);
    ASSERT_TRUE(read.ok()) << read.error();
    const std::vector<MeasuredMoves::Entry> byLevel = {{13, 7, 160}, {40, 18}, {50, 95}};
    EXPECT_EQ(*read, byLevel);
    // Targets as the generator has them are not written.
    EXPECT_NE(text.find("\n13 7 160\n40 18\n"), std::string::npos) << text;
    // Writing what was read gives the same text, so rewriting an unchanged table makes no
    // difference to the file.
    EXPECT_EQ(MeasuredMoves::Write(*read, {"made by a test", "level allowance"}), text);
}

// A run over every level names itself alone; a run over some levels keeps
// the commands that made the table's other entries and adds its own after
// them. A table whose header is not one of ours gets a new one.
TEST(MeasuredMovesTest, TheHeaderKeepsEveryCommandThatMadeTheTable) {
    const std::string format = "level allowance [targets in percent, when grown]";
    const std::vector<std::string> first = MeasuredMoves::Header("calibrate --runs 80", {});
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1], "  calibrate --runs 80");
    EXPECT_EQ(first.back(), format);

    const std::string table = MeasuredMoves::Write({{13, 6}}, first);
    const std::vector<std::string> second =
        MeasuredMoves::Header("calibrate --levels 15 --runs 300", table);
    // The new command goes in after the old one and before the closing lines, which stay last and
    // are not repeated.
    const std::vector<std::string> expected = {
        first[0], first[1], "and then on some levels:", "  calibrate --levels 15 --runs 300",
        first[2], format};
    EXPECT_EQ(second, expected);
    // Comments must return the header exactly, down to the two spaces before each command, since
    // the next Header call works from the table's text.
    EXPECT_EQ(MeasuredMoves::Comments(MeasuredMoves::Write({{13, 6}}, second)), second);

    // A foreign note is dropped, and the result is the same as for an empty table.
    EXPECT_EQ(
        MeasuredMoves::Header("calibrate --levels 15", std::string("# someone's note\n13 6\n")),
        MeasuredMoves::Header("calibrate --levels 15", {}));
}

TEST(MeasuredMovesTest, BrokenTablesAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"13 7\n13 8\n", "line 2: level 13 again"},
        {"13\n", "line 1: not \"level allowance\""},
        {"# note\n13 seven\n", "line 2: not \"level allowance\""},
        {"13 7 100 1\n", "line 1: not \"level allowance\""},
        {"13 7 x\n", "line 1: not \"level allowance\""},
        {"13 7 0\n", "line 1: targets under one"},
        {"13 0\n", "line 1: an allowance under one"},
        {"13 -4\n", "line 1: an allowance under one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<std::vector<MeasuredMoves::Entry>> read = MeasuredMoves::Read(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), c.error);
    }
}

TEST(MeasuredMovesTest, BlankLinesCommentsAndWindowsEndsAreRead) {
    // "# 21 5" looks like an entry but is a comment, so level 21 must not appear; the last line
    // has no line end and still counts.
    const Result<std::vector<MeasuredMoves::Entry>> read =
        MeasuredMoves::Read("# head\r\n\r\n 20  11 \r\n# 21 5\n22 6  140\r\n23 6");
    ASSERT_TRUE(read.ok()) << read.error();
    const std::vector<MeasuredMoves::Entry> expected = {{20, 11}, {22, 6, 140}, {23, 6}};
    EXPECT_EQ(*read, expected);
}

}  // namespace
}  // namespace crumble
