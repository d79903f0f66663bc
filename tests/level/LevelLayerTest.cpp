/*
 * Checks how sections of a level file become the layers and lists around the pieces: roads, jelly,
 * oil, locks, portals, exits, frame bars and time bombs. Each test writes a few sections into a
 * LevelFile, loads it and compares the model. Rows in coordinate lines count from the bottom of
 * the board, while the model's rows count from the top, so the expected rows are flipped. Sections
 * also act on each other: a road clears jelly, and a stone refuses a lock.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"

namespace crumble {
namespace {

using test::CharGrid;
using test::CommaGrid;
using test::LevelFile;
using test::LevelTest;
using Cell = LevelLoader::Cell;

class LevelLayerTest : public LevelTest {};

// --- roads -----------------------------------------------------------------------------------

TEST_F(LevelLayerTest, RoadCellsInOrderAndAnOddLineEndsTheSection) {
    LevelFile file(9, 9);
    // On 9 rows, file row r becomes 8 - r: 0,0 is cell (8, 0) with index 8 x 9 + 0 = 72, and 1,1
    // is (7, 1) with index 64. Spaces around a number do no harm. The last line would set index
    // 40.
    file.Screen("road", {"0,0,0,1,1,1", " 2 , 3 ,2,4", "0,5,", "4,4,4,5"});
    Load(file);
    EXPECT_EQ(model().roadData,
              (std::vector<std::vector<Cell>>{{{8, 0}, {8, 1}, {7, 1}}, {{6, 3}, {6, 4}}}));
    const std::vector<bool>& flags = model().roadFlags();
    EXPECT_TRUE(flags[72]);
    EXPECT_TRUE(flags[73]);
    EXPECT_TRUE(flags[64]);
    EXPECT_FALSE(flags[40]);  // after the odd line, nothing is read
}

TEST_F(LevelLayerTest, EmptyRoadLineEndsTheSection) {
    LevelFile file(3, 3);
    // The blank line stops the reading, so 1,1 is lost. Exits and frame bars skip blank lines
    // instead.
    file.ScreenRaw("road", "\r\n0,0\r\n\r\n1,1\r\n");
    Load(file);
    EXPECT_EQ(model().roadData.size(), 1u);
}

// --- jelly, oil, locks
// -------------------------------------------------------------------------------

TEST_F(LevelLayerTest, JellyNeedsATileAndNoRoad) {
    LevelFile file(2, 3);
    file.Screen("map", {"111", "110"});
    // Row 1 from the bottom is the upper of the two rows, so the road covers cell 0 and clears its
    // jelly 2. Cell 5 loses its jelly to the 0 in the map.
    file.Screen("road", {"1,0"});
    file.Screen("jelly", {"212", "122"});
    Load(file);
    EXPECT_EQ(model().jellyLayerData,
              (std::vector<JellyType>{JellyType::None, JellyType::Jelly1, JellyType::Jelly2,
                                      JellyType::Jelly1, JellyType::Jelly2, JellyType::None}));
}

TEST_F(LevelLayerTest, JellyOfZerosLeavesTheLayerEmpty) {
    LevelFile file(2, 2);
    file.Screen("jelly", {"00", "00"});
    Load(file);
    // The layer is empty rather than full of None, so code that indexes it by cell has to check
    // for that first.
    EXPECT_TRUE(model().jellyLayerData.empty());
}

// Jelly has no row structure: a grid longer than the board only adds empty entries.
TEST_F(LevelLayerTest, JellyBeyondTheBoardIsCleared) {
    LevelFile file(1, 2);
    file.Screen("jelly", {"11", "22"});
    Load(file);
    // Four entries for a board of two cells: the size of this list is not a count of the board's
    // cells.
    EXPECT_EQ(model().jellyLayerData, (std::vector<JellyType>{JellyType::Jelly1, JellyType::Jelly1,
                                                              JellyType::None, JellyType::None}));
}

TEST_F(LevelLayerTest, OilIsFittedToTheBoardAndIgnoresTiles) {
    LevelFile file(3, 2);
    file.Screen("map", {"00", "11", "11"});
    // The missing line is added on top, so 12 lands in row 1, on cells 2 and 3.
    file.Screen("oil", {"12", "01"});
    Load(file);
    EXPECT_EQ(model().oilLayerData,
              (std::vector<OilType>{OilType::None, OilType::None, OilType::Oil1, OilType::Oil2,
                                    OilType::None, OilType::Oil1}));
}

TEST_F(LevelLayerTest, LocksOnlyOnCellsAndPiecesThatTakeThem) {
    LevelFile file(2, 4);
    file.Screen("map", {"0111", "1111"});
    // G is the bottom left of its cake, which reaches one cell up and one to the right. Cell 5
    // therefore refuses its lock although its own symbol is *. The monster N does take one.
    file.Screen("symbol", {"*,A,H,*", "G,*,2,N"});
    file.Screen("lock", {"1111", "1121"});
    file.Screen("timer", {"0,0,0,9,", "0,0,0,0,"});
    Load(file);
    // Off the map, a stone, chocolate, the cake's four cells; a time bomb laid later keeps its
    // lock.
    EXPECT_EQ(
        model().lockLayerData,
        (std::vector<LockType>{LockType::None, LockType::None, LockType::None, LockType::Lock1,
                               LockType::None, LockType::None, LockType::Lock2, LockType::Lock1}));
    EXPECT_EQ(model().itemLayerData[3], ItemType::Timebomb);
}

// --- portals
// --------------------------------------------------------------------------------------

TEST_F(LevelLayerTest, PortalsOneToOne) {
    LevelFile file(9, 9);
    // A line gives the exit first and the entrance second: 1,2,5,2 leads from (3, 2) to (7, 2),
    // since 8 - 5 = 3 and 8 - 1 = 7. The line with just a dot is skipped.
    file.Screen("from", {"1,2,5,2", ".", "1,3,5,3"});
    Load(file);
    EXPECT_FALSE(model().fromOneToMulti);
    ASSERT_EQ(model().fromToDict.size(), 2u);
    EXPECT_EQ(model().fromToDict.begin()->first, Cell(3, 2));
    EXPECT_EQ(model().fromToDict.At(Cell(3, 2)), Cell(7, 2));
    EXPECT_EQ(model().fromToDict.At(Cell(3, 3)), Cell(7, 3));
    EXPECT_TRUE(model().dictMultipleFromTo.empty());
}

TEST_F(LevelLayerTest, RepeatedEntranceSwitchesToOneToMany) {
    LevelFile file(9, 9);
    // The second line repeats entrance 5,2, which ends the first table before it reaches 4,0; that
    // entrance is found in the second table alone.
    file.Screen("from", {"1,2,5,2", "1,3,5,2", "2,0,4,0", "1,2,5,2"});
    Load(file);
    EXPECT_TRUE(model().fromOneToMulti);
    // The first table stops at the repeated entrance.
    ASSERT_EQ(model().fromToDict.size(), 1u);
    EXPECT_EQ(model().fromToDict.At(Cell(3, 2)), Cell(7, 2));
    // The second keeps every exit in file order, duplicates included.
    EXPECT_EQ(model().dictMultipleFromTo.At(GridPoint(3, 2)),
              (std::vector<GridPoint>{{7, 2}, {7, 3}, {7, 2}}));
    EXPECT_EQ(model().dictMultipleFromTo.At(GridPoint(4, 0)), (std::vector<GridPoint>{{6, 0}}));
}

// Once a level had a one-to-many portal, every later level fills the second table too.
TEST_F(LevelLayerTest, OneToManyStaysForTheRestOfTheRun) {
    LevelFile many(9, 9);
    many.Screen("from", {"1,2,5,2", "1,3,5,2"});
    Load(many);
    LevelFile single(9, 9);
    single.Screen("from", {"2,0,4,0"});
    Load(single);
    EXPECT_TRUE(model().fromOneToMulti);
    EXPECT_EQ(model().fromToDict.size(), 1u);
    // A size of 1 shows that the entrances of the level before are gone; just the switch is handed
    // on.
    ASSERT_EQ(model().dictMultipleFromTo.size(), 1u);
    EXPECT_EQ(model().dictMultipleFromTo.At(GridPoint(4, 0)), (std::vector<GridPoint>{{6, 0}}));
}

// --- exits and frame bars ------------------------------------------------------------------------

TEST_F(LevelLayerTest, ExitsInOrderSkippingEmptyLines) {
    LevelFile file(9, 9);
    // A semicolon separates the numbers as well as a comma does.
    file.ScreenRaw("exit", "\r\n0,4\r\n\r\n0;5\r\n");
    Load(file);
    EXPECT_EQ(model().mapExitData, (std::vector<Cell>{{8, 4}, {8, 5}}));
}

TEST_F(LevelLayerTest, FrameBarsSkipCommentLines) {
    LevelFile file(9, 9);
    // The upright bar in the last line separates two cells just as a comma would.
    file.Screen("bar", {"/ between the two halves", "3,4,3,5", "", "0,0|1,0"});
    Load(file);
    ASSERT_EQ(model().barData.size(), 2u);
    EXPECT_EQ(model().barData[0], (std::array<Cell, 2>{Cell(5, 4), Cell(5, 5)}));
    EXPECT_EQ(model().barData[1], (std::array<Cell, 2>{Cell(8, 0), Cell(7, 0)}));
}

// --- time bombs ---------------------------------------------------------------------------------

TEST_F(LevelLayerTest, TimeBombsTakeTheCellsColourAndSpareStonesAndCakes) {
    LevelFile file(3, 3);
    // Symbol 2 is colour 3, as symbol digits count from 0. The cake of G also covers cell 3, above
    // it, so the countdown of 4 there lays no bomb.
    file.Screen("symbol", {"2,*,A", "*,*,*", "G,*,*"});
    file.Screen("timer", {"15,7,9,", "4,0,0,", "0,0,0,"});
    Load(file);
    const LevelLoader& m = model();
    EXPECT_EQ(m.itemLayerData[0], ItemType::Timebomb);
    EXPECT_EQ(m.itemDetailedInfomation[0].type, ItemType::Timebomb);
    EXPECT_EQ(m.itemDetailedInfomation[0].color, 3);
    EXPECT_EQ(m.itemLayerData[1], ItemType::Timebomb);
    EXPECT_EQ(m.itemDetailedInfomation[1].color, -1);  // a random colour when it is made
    EXPECT_TRUE(m.itemDetailedInfomation[1].isOriginalRandom);
    EXPECT_EQ(m.itemLayerData[2], ItemType::Stone1Layer);
    EXPECT_EQ(m.itemLayerData[3], ItemType::Cake);
    // The countdowns over the stone and the cake, 9 and 4, stay in the list. A value here does not
    // prove that the cell holds a time bomb; the item layer does.
    EXPECT_EQ(m.timebombValue,
              (std::vector<std::string>{"15", "7", "9", "4", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(m.timebommValueMatrix.size(), 3u);
}

}  // namespace
}  // namespace crumble
