/*
 * Checks how carpet spreads when rows, columns, bombs and swaps act on it. Each test builds a
 * board with carpet on chosen cells, calls one spreading method directly on a piece or cell, and
 * compares the resulting carpet, drawn as '#' and '.', with the expected picture. The carpet
 * target is the second witness: it drops by one for each cell newly laid, so a cell counted twice
 * or missed shows up there. No frames are run, so the results are read straight after the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/DestroyFixture.h"
#include "pieces/Footcloth.h"

namespace crumble::test {
namespace {

class CarpetTest : public DestroyFixture {
protected:
    // Builds the picture with carpet on the cells marked 1 in `carpet` and a
    // carpet target of `target`.
    Board& BuildCarpet(const std::vector<std::string>& rows, const std::vector<int>& carpet,
                       int target = 50) {
        // `carpet` replaces the whole list, so it needs one entry per cell, row by row: in a
        // five-column board cell (2, 2) is entry 2 * 5 + 2 = 12.
        return Build(rows, 6, [&](LevelLoader& model) {
            model.footclothValue = carpet;
            model.gameTargetData.push_back(
                std::make_unique<GameTarget>(GameTargetType::Footcloth, 0, target, std::string()));
        });
    }
    // What is still to be laid, not what has been. It reads the front entry, so the carpet target
    // must be the first one in the level.
    int Target() const { return level_().gameTargetData.front()->amount; }
    std::string CarpetRow(int i) {
        std::string shown;
        for (int j = 0; j < board().Column(); ++j) shown += Cell(i, j).footcloth ? '#' : '.';
        return shown;
    }
    std::string CarpetColumn(int j) {
        std::string shown;
        for (int i = 0; i < board().Row(); ++i) shown += Cell(i, j).footcloth ? '#' : '.';
        return shown;
    }

private:
    // Lets the const Target() reach level() through a non-const pointer.
    const LevelLoader& level_() const { return const_cast<CarpetTest*>(this)->level(); }
};

struct LineCase {
    const char* name;
    std::string row;
    std::vector<int> carpet;
    int start;
    const char* after;
    // Cells newly carpeted; those in `carpet` from the start don't count.
    int laid;
};

// The walk goes outward from the start in both directions and lays carpet only once it has met
// some. With carpet at 2 and the start at 4, cell 3 stays bare while 1 and 0 are laid, and the
// right side, which meets none, is left alone.
TEST_F(CarpetTest, RowSweepTable) {
    const std::vector<LineCase> cases = {
        {"carpet left of the start flows to the row's end",
         "1 2 3 4 5 6 1 2 3",
         {0, 0, 1, 0, 0, 0, 0, 0, 0},
         4,
         "###......",
         2},
        {"a carpeted start carpets the whole row",
         "1 2 3 4 5 6 1 2 3",
         {0, 0, 0, 0, 1, 0, 0, 0, 0},
         4,
         "#########",
         8},
        {"refusals are passed over and the walk goes on",
         "1 2/j1 3/l1 4/o1 5 . s2 H2 3",
         {0, 0, 0, 0, 1, 0, 0, 0, 0},
         4,
         "#...#...#",
         2},
        {"carpet on both sides flows outward",
         "1 2 3 4 5 6 1 2 3",
         {0, 1, 0, 0, 0, 0, 0, 1, 0},
         4,
         "##.....##",
         2},
        {"no carpet on the line, nothing",
         "1 2 3 4 5 6 1 2 3",
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         4,
         ".........",
         0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding for each case puts the target back to 50, so counts don't carry over.
        BuildCarpet({c.row}, c.carpet);
        Item* sweeper = Piece(0, c.start);
        ASSERT_NE(sweeper, nullptr);
        sweeper->FootclothSpreadByRow(0, c.start);
        EXPECT_EQ(CarpetRow(0), c.after);
        EXPECT_EQ(Target(), 50 - c.laid);
    }
}

TEST_F(CarpetTest, ColumnSweepWalksUpAndDown) {
    // Going up from row 3, row 2 is passed bare, row 1 has the carpet and row 0 receives it; row 4
    // lies on the side without any.
    BuildCarpet({"1", "2", "3", "4", "5"}, {0, 1, 0, 0, 0});
    Piece(3, 0)->FootclothSpreadByColumn(3, 0);
    EXPECT_EQ(CarpetColumn(0), "##...");
    BuildCarpet({"1", "2", "3", "4", "5"}, {0, 0, 1, 0, 0});
    Piece(2, 0)->FootclothSpreadByColumn(2, 0);
    EXPECT_EQ(CarpetColumn(0), "#####");
}

TEST_F(CarpetTest, BombOnCarpetCarpetsItsDiamond) {
    const std::vector<std::string> rows(5, "1 2 3 4 5");
    std::vector<int> carpet(25, 0);
    carpet[12] = 1;
    BuildCarpet(rows, carpet);
    Piece(2, 2)->FootclothSpreadByBomb(2, 2, 2);
    // A diamond of radius 2 has 1 + 3 + 5 + 3 + 1 = 13 cells, and its centre was carpeted already,
    // which leaves 12 to lay.
    EXPECT_EQ(Target(), 50 - 12);
    EXPECT_EQ(CarpetRow(0), "..#..");
    EXPECT_EQ(CarpetRow(1), ".###.");
    EXPECT_EQ(CarpetRow(2), "#####");

    carpet.assign(25, 0);
    // Entry 7 is cell (1, 2), right above the bomb and inside its diamond: carpet within reach
    // doesn't count, only carpet under the bomb itself.
    carpet[0] = carpet[7] = 1;
    BuildCarpet(rows, carpet);
    Piece(2, 2)->FootclothSpreadByBomb(2, 2, 2);
    EXPECT_EQ(Target(), 50) << "a bomb on a bare cell carpets nothing";
}

TEST_F(CarpetTest, FixedRadiusBlastRule) {
    const std::vector<std::string> rows(5, "1 2 3 4 5");
    std::vector<int> carpet(25, 0);
    carpet[12] = 1;
    BuildCarpet(rows, carpet);
    // Without a radius argument the reach is the same two cells.
    Piece(2, 2)->FootclothSpreadByBomb(2, 2);
    EXPECT_EQ(CarpetRow(0), "..#..");
    EXPECT_EQ(CarpetRow(1), ".###.");
    EXPECT_EQ(CarpetRow(2), "#####");
    EXPECT_EQ(CarpetRow(3), ".###.");
    EXPECT_EQ(CarpetRow(4), "..#..");
}

struct SwitchCase {
    const char* name;
    std::string row;
    std::vector<int> carpet;
    const char* after;
};

TEST_F(CarpetTest, SwapTable) {
    const std::vector<SwitchCase> cases = {
        {"carpet to a bare cell, jelly or not", "1 2/j1", {1, 0}, "##"},
        {"from the partner's cell to mine", "1 2", {0, 1}, "##"},
        {"both carpeted", "1 2", {1, 1}, "##"},
        {"neither", "1 2", {0, 0}, ".."},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildCarpet({c.row}, c.carpet);
        const int before = Target();
        // The method takes no partner argument, so the link is set by hand first. It is set on the
        // left piece alone, which therefore has to carry carpet both ways.
        Piece(0, 0)->swapItem = Piece(0, 1);
        Piece(0, 0)->FootclothSpreadBySwitch();
        EXPECT_EQ(CarpetRow(0), c.after);
        // One cell is laid when exactly one of the two had carpet; a pair that began as {1, 1}
        // also ends as "##" but must leave the target alone.
        const int laid = std::string(c.after) == "##" && c.carpet != std::vector<int>{1, 1} ? 1 : 0;
        EXPECT_EQ(Target(), before - laid);
    }
}

TEST_F(CarpetTest, TargetNeverGoesBelowNothingLeft) {
    // Five bare cells are laid against a target of 2: the carpet still covers the row, while the
    // count stops at 0 instead of reaching -3.
    BuildCarpet({"1 2 3 4 5 6"}, {1, 0, 0, 0, 0, 0}, 2);
    Piece(0, 0)->FootclothSpreadByRow(0, 0);
    EXPECT_EQ(CarpetRow(0), "######");
    EXPECT_EQ(Target(), 0);
}

TEST_F(CarpetTest, GuardedLayingRefusesWhatCannotTakeCarpet) {
    // Jelly, lock, oil, both stones and the hole refuse; the plain piece and the empty playable
    // cell accept, taking the target from 50 to 48. Jelly refuses here, though a swap carries
    // carpet onto it.
    BuildCarpet({"1/j1 2/l1 3/o1 s1 H1 . 4 _"}, std::vector<int>(8, 0));
    for (int j = 0; j < 8; ++j) Cell(0, j).FootclothSpread();
    EXPECT_EQ(CarpetRow(0), "......##");
    Cell(0, 7).FootclothSpread();
    EXPECT_EQ(Target(), 48) << "a carpeted cell is not laid again";
}

}  // namespace
}  // namespace crumble::test
