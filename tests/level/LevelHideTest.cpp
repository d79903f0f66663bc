/*
 * Checks the pieces that a level's separate hide file puts under the blockers, as a list with one
 * entry per board cell. Each test describes the board in a LevelFile, writes the hide file's grids
 * with Grid and HideFile, passes both to Load and compares hideConfigItemLayerData. Two grids
 * decide a piece together: the symbol grid names it, and the tool grid may turn it into a breaker,
 * rainbow, butterfly or egg. A table of cases covers single codes, and separate tests cover rules
 * for whole grids.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "platform/sys/Random.h"

namespace crumble {
namespace {

using test::CaseName;
using test::CommaGrid;
using test::Crlf;
using test::LevelFile;
using test::LevelTest;
using test::PrintTo;
using test::Tagged;

std::string HideFile(const std::string& screen) {
    return Tagged("screen", "\r\n" + screen) + "\r\n";
}
std::string Grid(const std::string& key, const std::vector<std::string>& lines) {
    return Tagged(key, "\r\n" + Crlf(lines)) + "\r\n";
}

// One pair of codes and the piece it must give. The map character '1' puts the cell on the map and
// '0' takes it off, where a stone hides nothing but a cake still counts.
struct HideCase {
    const char* name;
    const char* symbol;
    const char* tool;
    char map;
    ItemType hidden;
};

class HiddenCodeTest : public LevelTest, public ::testing::WithParamInterface<HideCase> {};

// The code lies under cell 1 of a 1 x 2 board.
TEST_P(HiddenCodeTest, HidesItsPiece) {
    const HideCase& c = GetParam();
    LevelFile file(1, 2);
    file.Screen("map", {std::string("1") + c.map});
    // Cell 0 carries Z and tool 0, which hide nothing, so a code that spilled into the
    // neighbouring cell would show in the comparison.
    const std::string hide = HideFile(Grid("symbol", {std::string("Z,") + c.symbol}) +
                                      Grid("tool", {std::string("0,") + c.tool}));
    Load(file, hide);
    EXPECT_EQ(model().hideConfigItemLayerData, (std::vector<ItemType>{ItemType::None, c.hidden}));
}

// Colour digits count from 0 and pieces from 1, so symbol 3 gives Cookie4, and symbol 4 with tool
// 6 gives Butterfly5. Over the colourless N, tool 4 lays a bomb of colour 4 while tool 1 leaves
// the monster.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenCodeTest,
    ::testing::Values(HideCase{"Colour", "3", "0", '1', ItemType::Cookie4},
                      HideCase{"Rainbow", "8", "0", '1', ItemType::CookieRainbow},
                      HideCase{"Cat12", "12", "0", '1', ItemType::Cat1},
                      HideCase{"CatLowerY", "y", "0", '1', ItemType::Cat2},
                      HideCase{"Stone", "C", "0", '1', ItemType::Stone3Layer},
                      HideCase{"StoneOffTheMapHidesNothing", "A", "0", '0', ItemType::None},
                      HideCase{"CakeOffTheMapToo", "G", "0", '0', ItemType::Cake},
                      HideCase{"ChocolateHasNoLayers", "I", "0", '1', ItemType::Chocolate},
                      HideCase{"Coconut", "P", "0", '1', ItemType::Coconut4Layer},
                      HideCase{"Monster", "N", "0", '1', ItemType::Monster},
                      HideCase{"Nothing", "Z", "0", '1', ItemType::None},
                      HideCase{"StarIsRandom", "*", "0", '1', ItemType::CookieRandom},
                      HideCase{"BombOfColour4", "3", "4", '1', ItemType::Cookie4BombBreaker},
                      HideCase{"BombOfItsColour", "2", "4", '1', ItemType::Cookie3BombBreaker},
                      HideCase{"BombOverMonster", "N", "4", '1', ItemType::Cookie4BombBreaker},
                      HideCase{"BreakerLeavesMonster", "N", "1", '1', ItemType::Monster},
                      HideCase{"RowBreaker", "0", "1", '1', ItemType::Cookie1RowBreaker},
                      HideCase{"ColumnBreaker", "5", "2", '1', ItemType::Cookie6ColumnBreaker},
                      HideCase{"RainbowOverStone", "A", "5", '1', ItemType::CookieRainbow},
                      HideCase{"Fish", "4", "6", '1', ItemType::Butterfly5},
                      HideCase{"Egg", "1", "11", '1', ItemType::Egg2}),
    CaseName<HideCase>);

class LevelHideTest : public LevelTest {};

TEST_F(LevelHideTest, NoFileOrNoSymbolGridHidesNothing) {
    const LevelFile file(2, 2);
    const std::vector<ItemType> none(4, ItemType::None);
    Load(file);
    EXPECT_EQ(model().hideConfigItemLayerData, none);
    // Tool 5 makes a rainbow even over a stone, but without a symbol grid it places nothing.
    Load(file, HideFile(Grid("tool", {"5,5", "5,5"})));
    EXPECT_EQ(model().hideConfigItemLayerData, none);
}

// A random egg under a blocker may take any colour, whatever the level plays with.
TEST_F(LevelHideTest, RandomEggsDrawFromAllSixColours) {
    LevelFile file(2, 9);
    file.Config("color_count", "2");
    // Seeded right before Load, because a draw in between would shift the sequence that the second
    // generator repeats below.
    Random::Global().Seed(99);
    Load(file,
         HideFile(Grid("symbol", CommaGrid(2, 9, "*")) + Grid("tool", CommaGrid(2, 9, "11"))));
    Random expected(99);
    bool beyondColourCount = false;
    for (std::size_t k = 0; k < 18; ++k) {
        // One draw per cell, in cell order; a loader that drew more often or in another order
        // would fail here.
        const int colour = expected.Range(0, 6) + 1;
        beyondColourCount = beyondColourCount || colour > 2;
        EXPECT_EQ(model().hideConfigItemLayerData[k], ItemTypes::Egg(colour).value()) << k;
    }
    // If all 18 draws were 1 or 2, the loop could not tell six colours from the level's two.
    EXPECT_TRUE(beyondColourCount);
}

// Rows of the board: the digit at line 3, character 2 lands on cell 2 x 7 + 1 once the
// 7-line grid gets its missing top line.
TEST_F(LevelHideTest, MovableStonesAreFittedToTheBoardFromTheBottom) {
    LevelFile file(8, 7);
    file.Screen("map", {"1111111", "1111111", "1111111", "1111111", "1111111", "1111111", "1111111",
                        "1111110"});
    std::vector<std::string> stones(7, "0000000");
    stones[1] = "0300000";
    // One line down after the fitting, this is row 7, so its last character falls on cell 7 x 7 +
    // 6 = 55.
    stones[6] = "0000002";  // the bottom right cell is off the map
    Load(file, HideFile(Grid("symbol", CommaGrid(8, 7, "Z")) + Grid("move_static_stone", stones)));
    const auto& hidden = model().hideConfigItemLayerData;
    EXPECT_EQ(hidden[15], ItemType::MoveStaticStone3);
    EXPECT_EQ(hidden[55], ItemType::None);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), ItemType::None), 55);
}

// The list is always one entry per cell, even from a grid with fewer lines.
TEST_F(LevelHideTest, ShortSymbolGridIsPaddedWithNothing) {
    LevelFile file(3, 2);
    file.Screen("symbol", CommaGrid(3, 2, "*"));
    // Here the missing lines are added below, unlike the movable stones, whose missing line goes
    // on top. The given line stays in row 0: symbol 0 with tool 5 is a rainbow, symbol 1 with tool
    // 0 is Cookie2.
    Load(file, HideFile(Grid("symbol", {"0,1"}) + Grid("tool", {"5,0"})));
    EXPECT_EQ(model().hideConfigItemLayerData,
              (std::vector<ItemType>{ItemType::CookieRainbow, ItemType::Cookie2, ItemType::None,
                                     ItemType::None, ItemType::None, ItemType::None}));
}

}  // namespace
}  // namespace crumble
