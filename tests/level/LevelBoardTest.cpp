/*
 * Checks how the board sections of a level file become the model: map, symbols, tiles, spawners,
 * cakes, movable stones, tools, config values and tutorial points. A test builds a small level,
 * changes the sections it needs, loads it and reads the model by cell index, which is row *
 * columns + column with row 0 at the top. Spawner and tutorial points count rows from the bottom
 * instead, so their expected values are flipped. Cakes, movable stones and tools change pieces
 * that the symbol grid has already set, so what they find on a cell decides the outcome.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "platform/sys/Random.h"

namespace crumble {
namespace {

using test::CaseName;
using test::CharGrid;
using test::CommaGrid;
using test::LevelFile;
using test::LevelTest;
using test::PrintTo;
using Cell = LevelLoader::Cell;

class LevelBoardTest : public LevelTest {};

// --- symbol codes ------------------------------------------------------------------------

struct SymbolCase {
    const char* name;
    const char* field;
    char map;  // the cell's map value
    ItemType kind;
    // Expected value of isOriginalRandom, kept apart so that the table can share one default
    // record.
    bool random;
    ItemData record;  // without the random mark
};

class SymbolCodeTest : public LevelTest, public ::testing::WithParamInterface<SymbolCase> {};

// The code stands in the bottom-right cell of a 2 x 2 board.
TEST_P(SymbolCodeTest, GivesItsPieceAndRecord) {
    const SymbolCase& c = GetParam();
    LevelFile file(2, 2);
    // Cell 3 is the only one to differ from a playable board of first-colour pieces. It lies in
    // the rightmost column, where a cake on the map would fail the load; the cake case gets
    // through because its map value is 0.
    file.Screen("map", CharGrid(2, 2, '1', {{3, c.map}}));
    file.Screen("symbol", CommaGrid(2, 2, "0", {{3, c.field}}));
    Load(file);
    EXPECT_EQ(model().itemLayerData[3], c.kind);
    ItemData expected = c.record;
    expected.isOriginalRandom = c.random;
    EXPECT_EQ(model().itemDetailedInfomation[3], expected);
}

const ItemData kDefault;

// Digits 0 to 5 give the colour one higher, so "5" is Cookie6. Codes without a meaning, such as
// "6" or "10", fall back to a random piece instead of failing, and so does " 1", since fields are
// matched untrimmed. Off the map the codes differ: a stone vanishes, stone oil stays and a cake
// turns into a random piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolCodeTest,
    ::testing::Values(
        SymbolCase{"Star", "*", '1', ItemType::CookieRandom, true, kDefault},
        SymbolCase{"Colour0", "0", '1', ItemType::Cookie1, false, kDefault},
        SymbolCase{"Colour5", "5", '1', ItemType::Cookie6, false, kDefault},
        SymbolCase{"Rainbow", "8", '1', ItemType::CookieRainbow, false, kDefault},
        SymbolCase{"Cat12", "12", '1', ItemType::Cat1, false, kDefault},
        SymbolCase{"CatLowerX", "x", '1', ItemType::Cat1, false, kDefault},
        SymbolCase{"CatY", "Y", '1', ItemType::Cat2, false, kDefault},
        SymbolCase{"StoneA", "A", '1', ItemType::Stone1Layer, false, kDefault},
        SymbolCase{"StoneLowerE", "e", '1', ItemType::Stone5Layer, false, kDefault},
        SymbolCase{"StoneOffTheMap", "A", '0', ItemType::None, false, kDefault},
        SymbolCase{"StoneOilOffTheMapToo", "F", '0', ItemType::StoneOil, false, kDefault},
        SymbolCase{"CakeOffTheMapIsRandom", "G", '0', ItemType::CookieRandom, true, kDefault},
        SymbolCase{"ChocolateH", "H", '1', ItemType::Chocolate, false,
                   ItemData(ItemType::Chocolate, 99, 1, false)},
        SymbolCase{"ChocolateI", "I", '1', ItemType::Chocolate, false,
                   ItemData(ItemType::Chocolate, 99, 2, false)},
        SymbolCase{"CoconutJ", "J", '1', ItemType::Coconut1Layer, false, kDefault},
        SymbolCase{"CoconutQ", "Q", '1', ItemType::Coconut5Layer, false, kDefault},
        SymbolCase{"Monster", "N", '1', ItemType::Monster, false, kDefault},
        SymbolCase{"Nothing", "Z", '1', ItemType::None, false, kDefault},
        SymbolCase{"Colour6IsRandom", "6", '1', ItemType::CookieRandom, true, kDefault},
        SymbolCase{"Number10IsRandom", "10", '1', ItemType::CookieRandom, true, kDefault},
        SymbolCase{"EmptyFieldIsRandom", "", '1', ItemType::CookieRandom, true, kDefault},
        SymbolCase{"BlankBeforeIsRandom", " 1", '1', ItemType::CookieRandom, true, kDefault}),
    CaseName<SymbolCase>);

// --- tiles ---------------------------------------------------------------------------------

// The shade follows the cell index, not row + column.
TEST_F(LevelBoardTest, OddWidthGivesACheckerboard) {
    Load(LevelFile(9, 9));
    const auto& tiles = model().tileLayerData;
    ASSERT_EQ(tiles.size(), 81u);
    // Even indices are dark. With 9 columns the second row starts at index 9, an odd number, so
    // its shades are swapped against the row above.
    EXPECT_EQ(tiles[0], TileType::DarkTile);
    EXPECT_EQ(tiles[1], TileType::LightTile);
    EXPECT_EQ(tiles[9], TileType::LightTile);
    EXPECT_EQ(tiles[10], TileType::DarkTile);
}

TEST_F(LevelBoardTest, EvenWidthGivesColumnsOfOneShade) {
    Load(LevelFile(8, 8));
    const auto& tiles = model().tileLayerData;
    for (int i = 0; i < 8; ++i) {
        // Each row starts at a multiple of 8, which is even, so column 0 is dark all the way down
        // and column 1 light.
        EXPECT_EQ(tiles[static_cast<std::size_t>(i * 8)], TileType::DarkTile) << "row " << i;
        EXPECT_EQ(tiles[static_cast<std::size_t>(i * 8 + 1)], TileType::LightTile) << "row " << i;
    }
}

TEST_F(LevelBoardTest, MapWithOneLineMoreLosesItsFirstLine) {
    LevelFile file(2, 3);
    // A map one line longer than the board drops "000", and "110" becomes row 0. Tile 2 would be
    // dark by its even index but has map value 0, so it gets no tile.
    file.Screen("map", {"000", "110", "011"});
    Load(file);
    EXPECT_EQ(model().mapValue, (std::vector<int>{1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(model().tileLayerData[2], TileType::None);
    EXPECT_EQ(model().tileLayerData[4], TileType::DarkTile);
}

TEST_F(LevelBoardTest, MapWithOneLineFewerLeavesTheBottomRowWithoutCells) {
    LevelFile file(3, 2);
    file.Screen("map", {"11", "11"});
    // The symbol grid must still cover all six cells. "*" may stand in the row that the map leaves
    // out, whereas a stone there would need a map value and fail the load.
    file.Screen("symbol", CommaGrid(3, 2, "*"));
    Load(file);
    EXPECT_EQ(model().tileLayerData,
              (std::vector<TileType>{TileType::DarkTile, TileType::LightTile, TileType::DarkTile,
                                     TileType::LightTile, TileType::None, TileType::None}));
}

TEST_F(LevelBoardTest, CommaMapRowsEndWithAComma) {
    LevelFile file(1, 3);
    // The closing comma ends the third value and does not start a fourth.
    file.Screen("map", {"1,0,1,"});
    file.Screen("symbol", {"*,*,*"});
    Load(file);
    EXPECT_EQ(model().mapValue, (std::vector<int>{1, 0, 1}));
}

// --- spawners ---------------------------------------------------------------------------------

TEST_F(LevelBoardTest, ExplicitSpawnersInWrittenOrderRowsFromTheBottom) {
    LevelFile file(9, 9);
    // Row 0 from the bottom is row 8 of the board, so "0,4" is 8 * 9 + 4 = 76 and "0,3" is 75.
    // Blanks and line breaks both separate tokens, and a repeated token gives a repeated spawner.
    file.ScreenRaw("new", "0,4\r\n0,3 0,4");
    Load(file);
    EXPECT_EQ(model().spawnerTileData, (std::vector<int>{76, 75, 76}));
}

TEST_F(LevelBoardTest, DefaultSpawnersAreTheTopmostRowWithAPlayableTile) {
    LevelFile file(3, 3);
    file.Screen("map", {"000", "101", "111"});
    file.ScreenRaw("new", "");  // a section without tokens counts as none
    Load(file);
    // Row 0 has no playable tile, so row 1 supplies the spawners at its columns 0 and 2. The full
    // row below adds none.
    EXPECT_EQ(model().spawnerTileData, (std::vector<int>{3, 5}));
}

TEST_F(LevelBoardTest, BoardWithoutPlayableTilesHasNoSpawner) {
    LevelFile file(2, 2);
    file.Screen("map", {"00", "00"});
    // With no row to pick, the default search ends empty and the load does not fail.
    Load(file);
    EXPECT_TRUE(model().spawnerTileData.empty());
}

// --- cakes ---------------------------------------------------------------------------------------

TEST_F(LevelBoardTest, CakeBlockIsNumberedFromItsBottomLeftCell) {
    LevelFile file(9, 9);
    file.Screen("symbol", CommaGrid(9, 9, "*", {{31, "G"}, {32, "G"}, {40, "G"}, {41, "G"}}));
    Load(file);
    // The anchor is cell 40, at row 4, column 4. Parts count left to right with the upper row
    // first, which makes the anchor part 2 and the cell above it part 0.
    const std::pair<int, int> parts[] = {{31, 0}, {32, 1}, {40, 2}, {41, 3}};
    for (const auto& [cell, part] : parts) {
        EXPECT_EQ(model().itemLayerData[static_cast<std::size_t>(cell)], ItemType::Cake) << cell;
        ItemData expected(ItemType::Cake, 99, 3, false);
        expected.cakePart = part;
        EXPECT_EQ(model().itemDetailedInfomation[static_cast<std::size_t>(cell)], expected) << cell;
    }
}

TEST_F(LevelBoardTest, SingleCakeCellTakesOverThreeNeighbours) {
    LevelFile file(3, 3);
    // The "G" at cell 4 covers 1, 2, 4 and 5, so two colours and a chocolate give way to it. "Z"
    // at cell 3 lies to the left of the anchor and stays empty.
    file.Screen("symbol", {"0,1,2", "Z,G,H", "*,*,*"});
    Load(file);
    const auto& items = model().itemLayerData;
    EXPECT_EQ(items, (std::vector<ItemType>{ItemType::Cookie1, ItemType::Cake, ItemType::Cake,
                                            ItemType::None, ItemType::Cake, ItemType::Cake,
                                            ItemType::CookieRandom, ItemType::CookieRandom,
                                            ItemType::CookieRandom}));
    EXPECT_EQ(model().itemDetailedInfomation[5].cakePart, ItemData::BottomRight);
    EXPECT_EQ(model().itemDetailedInfomation[5].layerNumber, 3);  // chocolate's record is gone
}

TEST_F(LevelBoardTest, CakesAreNumberedInScanOrderAndCoveredCellsTurnRandom) {
    LevelFile file(4, 5);
    // The "G" at cell 7 has a cake cell to its lower right, so it anchors nothing.
    file.Screen("symbol", {"*,*,*,*,*", "0,1,G,*,*", "G,*,*,G,*", "*,*,*,*,*"});
    Load(file);
    EXPECT_EQ(model().itemLayerData[7], ItemType::CookieRandom);
    ItemData covered;
    covered.type = ItemType::CookieRandom;  // not marked random: the file wrote a cake
    EXPECT_EQ(model().itemDetailedInfomation[7], covered);
    EXPECT_EQ(model().itemDetailedInfomation[10].cakeIndex, 0);  // anchor (2, 0) comes first
    EXPECT_EQ(model().itemDetailedInfomation[13].cakeIndex, 1);  // anchor (2, 3)
    EXPECT_EQ(model().itemDetailedInfomation[8].cakePart, ItemData::TopLeft);
    EXPECT_EQ(model().itemDetailedInfomation[8].cakeIndex, 1);
    EXPECT_EQ(model().itemLayerData[6], ItemType::Cake);  // taken over by cake 0
}

// --- movable stones ---------------------------------------------------------------------------

TEST_F(LevelBoardTest, MovableStonesNeedACellAndSpareCakes) {
    LevelFile file(3, 3);
    file.Screen("map", {"111", "110", "111"});
    file.Screen("symbol", {"*,*,*", "G,*,*", "*,*,*"});
    // Cells 0 and 1 hold the cake, 5 has map value 0, 7 is a plain random piece.
    file.Screen("move_static_stone", {"300", "003", "030"});
    Load(file);
    EXPECT_EQ(model().itemLayerData[0], ItemType::Cake);
    // The stone is refused, not the piece: the random piece from the symbol grid stays although
    // the map value is 0.
    EXPECT_EQ(model().itemLayerData[5], ItemType::CookieRandom);
    EXPECT_EQ(model().itemLayerData[7], ItemType::MoveStaticStone3);
    EXPECT_TRUE(model().itemDetailedInfomation[7].isOriginalRandom);  // the record stays
}

// --- tools
// -----------------------------------------------------------------------------------------

struct ToolCase {
    const char* name;
    const char* symbol;
    const char* tool;
    ItemType kind;
};

class ToolCodeTest : public LevelTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolCodeTest, ChangesThePieceOfItsCell) {
    LevelFile file(1, 2);
    file.Screen("symbol", {std::string("0,") + GetParam().symbol});
    file.Screen("tool", {std::string("0,") + GetParam().tool});
    Load(file);
    EXPECT_EQ(model().itemLayerData[1], GetParam().kind);
}

// A bomb or rainbow replaces whatever lies on the cell; a bomb takes the piece's own colour and
// falls back to colour 4 where there is none, as on "B" or "*". Breakers, fish and eggs leave
// pieces without a colour as they are. A code with a blank in front is not recognised, so the
// piece stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCodeTest,
    ::testing::Values(ToolCase{"RowBreaker", "2", "1", ItemType::Cookie3RowBreaker},
                      ToolCase{"ColumnBreaker", "5", "2", ItemType::Cookie6ColumnBreaker},
                      ToolCase{"BreakerLeavesStone", "A", "1", ItemType::Stone1Layer},
                      ToolCase{"BombOfItsColour", "0", "4", ItemType::Cookie1BombBreaker},
                      ToolCase{"BombOfColour4", "3", "4", ItemType::Cookie4BombBreaker},
                      ToolCase{"BombOnRandomIsColour4", "*", "4", ItemType::Cookie4BombBreaker},
                      ToolCase{"BombOverridesAStone", "B", "4", ItemType::Cookie4BombBreaker},
                      ToolCase{"RainbowOverridesAnything", "N", "5", ItemType::CookieRainbow},
                      ToolCase{"Fish", "2", "6", ItemType::Butterfly3},
                      ToolCase{"FishLeavesCat", "X", "6", ItemType::Cat1},
                      ToolCase{"Egg", "1", "11", ItemType::Egg2},
                      ToolCase{"EggLeavesMonster", "N", "11", ItemType::Monster},
                      ToolCase{"Code3DoesNothing", "2", "3", ItemType::Cookie3},
                      ToolCase{"EmptyFieldDoesNothing", "2", "", ItemType::Cookie3},
                      ToolCase{"BlankAroundCodeDoesNothing", "2", " 1", ItemType::Cookie3}),
    CaseName<ToolCase>);

// Random cells draw with the game's Random: breakers take any of the six
// colours, eggs only the colours in play.
TEST_F(LevelBoardTest, ToolsOnRandomCellsDrawFromTheSeededRandom) {
    LevelFile file(3, 9);
    file.Config("color_count", "3");
    file.Screen("tool", {"1,1,1,1,1,1,1,1,1", "6,6,6,6,6,6,6,6,6", "11,11,11,11,11,11,11,11,11"});
    // Seed right before the load: a draw in between, or one the loader made ahead of the tools,
    // would shift the whole sequence.
    Random::Global().Seed(1234);
    Load(file);

    // A second generator with the same seed replays the draws, one per cell in index order. The
    // ranges below must match the loader's in bounds and order, and their upper end is exclusive,
    // so Range(0, 6) stays within the six fish.
    Random expected(1234);
    const auto& fish =
        std::vector<ItemType>{ItemType::Butterfly1, ItemType::Butterfly2, ItemType::Butterfly3,
                              ItemType::Butterfly4, ItemType::Butterfly5, ItemType::Butterfly6};
    // Guards the test itself. If the nine breaker draws all fell within 1 to 3, the result could
    // not tell six colours from the three in play.
    bool beyondColourCount = false;
    for (std::size_t n = 0; n < 27; ++n) {
        ItemType want = ItemType::None;
        if (n < 9) {
            const int colour = expected.Range(1, 7);
            beyondColourCount = beyondColourCount || colour > 3;
            want = ItemTypes::RowBreaker(colour).value();
        } else if (n < 18) {
            want = fish[static_cast<std::size_t>(expected.Range(0, 6))];
        } else {
            want = ItemTypes::Egg(expected.Range(0, 3) + 1).value();
        }
        EXPECT_EQ(model().itemLayerData[n], want) << "cell " << n;
        EXPECT_TRUE(model().itemDetailedInfomation[n].isOriginalRandom) << "cell " << n;
    }
    EXPECT_TRUE(beyondColourCount) << "pick a seed that draws a colour above 3";
}

// Tool fields run on over all rows: a row ending in "," moves every later field one cell on.
TEST_F(LevelBoardTest, TrailingCommaInTheToolGridShiftsLaterRows) {
    LevelFile file(2, 2);
    file.Screen("symbol", {"0,0", "0,0"});
    // Joined, the fields are 0, 0, an empty one, 5 and 0. The empty field lands on cell 2 and
    // changes nothing, the 5 reaches cell 3 instead of cell 2, and the last 0 falls past the board
    // without failing the load.
    file.Screen("tool", {"0,0,", "5,0"});
    Load(file);
    EXPECT_EQ(model().itemLayerData[2], ItemType::Cookie1);
    EXPECT_EQ(model().itemLayerData[3], ItemType::CookieRainbow);
}

// --- config and tutorial -------------------------------------------------------------------------

TEST_F(LevelBoardTest, TimeModeOnlyWithAPositiveTimeTotal) {
    LevelFile file(1, 1);
    Load(file);
    EXPECT_FALSE(model().timeMode);
    file.Config("time_total", "0");
    Load(file);
    EXPECT_FALSE(model().timeMode);
    EXPECT_EQ(model().timeTotal, 0);
    // Blanks and line ends around a config number are trimmed before it is read.
    file.Config("time_total", " 45\r\n");
    Load(file);
    EXPECT_TRUE(model().timeMode);
    EXPECT_EQ(model().timeTotal, 45);
}

// A level's target score is its own: the next level without one does not
// keep it.
TEST_F(LevelBoardTest, TargetScoreOnlyWhenTheFileGivesOne) {
    LevelFile file(1, 1);
    Load(file);
    // Zero stands for "no target score"; a file that writes 0 itself is refused.
    EXPECT_EQ(model().targetScore, 0);
    file.Config("target_score", " 640\r\n");
    Load(file);
    EXPECT_EQ(model().targetScore, 640);
    file.Remove("target_score");
    Load(file);
    EXPECT_EQ(model().targetScore, 0);
}

TEST_F(LevelBoardTest, TutorialCellsCountRowsFromTheBottom) {
    LevelFile file(9, 9);
    // "3,4" is row 3 from the bottom of nine, so 9 - 1 - 3 = 5 gives cell (5, 4), and "0,8" gives
    // (8, 8) the same way. Tool name and points may have blanks or line ends around them.
    file.Top("help", test::Tagged("help_points", "3,4\r\n3,5") +
                         test::Tagged("helping_magic_gaming", " bomb\r\n") +
                         test::Tagged("helping_magic_gaming_points", "\r\n0,8\r\n"));
    Load(file);
    EXPECT_TRUE(model().hasHelp);
    EXPECT_EQ(model().helpPointsList, (std::vector<Cell>{{5, 4}, {5, 5}}));
    EXPECT_EQ(model().helpMagic, "bomb");
    EXPECT_EQ(model().helpMagicPoint, Cell(8, 8));
    EXPECT_EQ(model().helpImage, std::nullopt);
    EXPECT_TRUE(model().helpScreen.empty());
}

TEST_F(LevelBoardTest, SwapLessonLeavesTheToolCellAlone) {
    LevelFile file(9, 9);
    file.Top("help", test::Tagged("helping_magic_gaming", "") +
                         test::Tagged("helping_magic_gaming_points", "0,8"));
    Load(file);
    EXPECT_EQ(model().helpMagic, "");
    // The written point "0,8" would be (8, 8) by the rule of the test above, so (0, 0) shows that
    // it was not taken over.
    EXPECT_EQ(model().helpMagicPoint, Cell(0, 0));
}

}  // namespace
}  // namespace crumble
