/*
 * Checks what a load leaves in the model when blockers lie on top of pieces, and how the carpet,
 * bear and booster sections are read. A test writes a small level, replaces the grids it cares
 * about, loads it and compares the per-cell vectors, which run row by row from the top left.
 * Several grids meet on one cell, so the order in which they are applied shows in the result: a
 * firefly box beats a hard stone, which beats a factory, and moving oil is laid after these.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"

namespace crumble {
namespace {

using test::CaseName;
using test::CharGrid;
using test::LevelFile;
using test::LevelTest;
using test::PrintTo;

// --- factories, hard stones and firefly boxes on one cell
// -------------------------------------------

struct StackCase {
    const char* name;
    char map;
    char factory;    // 'z' for none
    char hardstone;  // '0' for none
    char firefly;    // '0' for none
    ItemType kind;
    ItemData record;
    LockType lock;  // the cell was locked before these grids
};

class BlockerPrecedenceTest : public LevelTest, public ::testing::WithParamInterface<StackCase> {};

// The subject is cell 1 of a 1 x 2 board holding a plain piece under a lock.
TEST_P(BlockerPrecedenceTest, LaterGridWinsAndTakesTheLock) {
    const StackCase& c = GetParam();
    LevelFile file(1, 2);
    // Cell 0 gets the neutral character of each blocker grid, so whatever differs between the
    // cases comes from cell 1 alone.
    file.Screen("map", {std::string("1") + c.map});
    file.Screen("symbol", {"0,2"});
    file.Screen("lock", {"01"});
    file.Screen("factory_symbol", {std::string("z") + c.factory});
    file.Screen("hardstone", {std::string("0") + c.hardstone});
    file.Screen("firefly", {std::string("0") + c.firefly});
    Load(file);
    EXPECT_EQ(model().itemLayerData[1], c.kind);
    EXPECT_EQ(model().itemDetailedInfomation[1], c.record);
    EXPECT_EQ(model().lockLayerData[1], c.lock);
}

const ItemData kPlain;
// A factory's digit goes into the second argument, while the digit of a hard stone or firefly box
// goes into the third, as its layer count.
const ItemData kFactory2(ItemType::Factory, 2, -1, false);
const ItemData kHard3(ItemType::HardStone, 99, 3, false);
const ItemData kFirefly4(ItemType::FireflyBox, 99, 4, false);

// The hard stone and firefly cases off the map expect no lock although the lock grid holds a 1
// there, because map value 0 alone leaves the cell unlocked. On the map, a skipped blocker such as
// the letter 'x' leaves Lock1 in place. A factory is placed whatever the map value is.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockerPrecedenceTest,
    ::testing::Values(
        StackCase{"Nothing", '1', 'z', '0', '0', ItemType::Cookie3, kPlain, LockType::Lock1},
        StackCase{"UpperZIsNoFactory", '1', 'Z', '0', '0', ItemType::Cookie3, kPlain,
                  LockType::Lock1},
        StackCase{"Factory", '1', '2', '0', '0', ItemType::Factory, kFactory2, LockType::None},
        StackCase{"FactoryOffTheMapToo", '0', '2', '0', '0', ItemType::Factory, kFactory2,
                  LockType::None},
        StackCase{"HardStone", '1', 'z', '3', '0', ItemType::HardStone, kHard3, LockType::None},
        StackCase{"HardStoneOffTheMapSkipped", '0', 'z', '3', '0', ItemType::Cookie3, kPlain,
                  LockType::None},
        StackCase{"HardStoneLetterSkipped", '1', 'z', 'x', '0', ItemType::Cookie3, kPlain,
                  LockType::Lock1},
        StackCase{"FireflyBox", '1', 'z', '0', '4', ItemType::FireflyBox, kFirefly4,
                  LockType::None},
        StackCase{"FireflyOffTheMapSkipped", '0', 'z', '0', '4', ItemType::Cookie3, kPlain,
                  LockType::None},
        StackCase{"HardStoneOverFactory", '1', '2', '3', '0', ItemType::HardStone, kHard3,
                  LockType::None},
        StackCase{"FireflyOverFactory", '1', '2', '0', '4', ItemType::FireflyBox, kFirefly4,
                  LockType::None},
        StackCase{"FireflyOverAll", '1', '2', '3', '4', ItemType::FireflyBox, kFirefly4,
                  LockType::None}),
    CaseName<StackCase>);

class LevelBlockerTest : public LevelTest {};

TEST_F(LevelBlockerTest, NewRecordReplacesCakeAndRandomDetail) {
    LevelFile file(2, 2);
    // The "G" at cell 2 anchors a cake over cells 0 to 3, and the hard stone digit then falls on
    // that anchor. Its record has to be replaced as a whole, or cake fields would survive in it.
    file.Screen("symbol", {"*,*", "G,*"});
    file.Screen("hardstone", {"00", "20"});
    Load(file);
    EXPECT_EQ(model().itemLayerData[2], ItemType::HardStone);
    EXPECT_EQ(model().itemDetailedInfomation[2], ItemData(ItemType::HardStone, 99, 2, false));
    EXPECT_EQ(model().itemLayerData[3], ItemType::Cake);  // the rest of the cake stays
}

TEST_F(LevelBlockerTest, MovingOilLiesOnAnyPieceButAFactory) {
    LevelFile file(1, 4);
    file.Screen("symbol", {"Z,2,*,*"});
    file.Screen("lock", {"1111"});
    file.Screen("factory_symbol", {"zzz0"});
    file.Screen("firefly", {"0020"});
    file.Screen("moveoil", {"1232"});
    Load(file);
    const auto& records = model().itemDetailedInfomation;
    EXPECT_EQ(records[0].movableOil, MovableOilData(1));  // an empty cell gets it too
    EXPECT_EQ(model().itemLayerData[0], ItemType::None);
    EXPECT_EQ(records[1].movableOil, MovableOilData(2));
    EXPECT_EQ(records[2].movableOil, MovableOilData(3));  // on the firefly box's record
    EXPECT_EQ(records[2].type, ItemType::FireflyBox);
    // The oil digit over the factory is dropped, and the load still succeeds.
    EXPECT_EQ(records[3].movableOil, std::nullopt);
    // Cell 1 carries no blocker but the oil, so its missing lock shows that oil clears a lock by
    // itself.
    EXPECT_EQ(model().lockLayerData, (std::vector<LockType>{LockType::None, LockType::None,
                                                            LockType::None, LockType::None}));
}

TEST_F(LevelBlockerTest, CarpetGridAndItsTargetFirstInTheList) {
    LevelFile file(5, 8);  // 40 cells on the map
    // One cell has carpet from the start, so the target asks for the other 40 - 1 = 39. It is put
    // before the target that the level file brings along.
    file.Screen("footcloth", CharGrid(5, 8, '0', {{17, '1'}}));
    Load(file);
    ASSERT_EQ(model().gameTargetData.size(), 2u);
    EXPECT_EQ(*model().gameTargetData[0],
              GameTarget(GameTargetType::Footcloth, 99, 39, "Prefabs/Items/footcloth"));
    EXPECT_EQ(model().footclothValue.size(), 40u);
    EXPECT_EQ(model().footclothValue[17], 1);
}

TEST_F(LevelBlockerTest, CarpetOfZerosGivesNoTarget) {
    LevelFile file(2, 2);
    file.Screen("footcloth", {"00", "00"});
    Load(file);
    // The one target left is the file's own; the grid is still stored, zeros included.
    ASSERT_EQ(model().gameTargetData.size(), 1u);
    EXPECT_EQ(model().gameTargetData[0]->type, GameTargetType::Cookie);
    EXPECT_EQ(model().footclothValue, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(LevelBlockerTest, BearLettersStayOnlyOnCells) {
    LevelFile file(1, 6);
    file.Screen("map", {"111110"});
    // "E" and "3" stand on playable cells but are no bear letters, so they become "0"; "B" is lost
    // because the last map value is 0. Upper and lower case are kept as written.
    file.Screen("jelly_bear", {"b,K,E,3,a,B"});
    Load(file);
    EXPECT_EQ(model().bearTypes(), (std::vector<std::string>{"b", "K", "0", "0", "a", "0"}));
}

struct BoosterCase {
    const char* name;
    const char* section;
    // Booster numbers in the order of the words: beforelineline is 0, beforebombbomb 1 and
    // beforesame 2.
    std::vector<int> allowed;
};

class MagicSelectTest : public LevelTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(MagicSelectTest, AllowsTheWordsWrittenExactly) {
    LevelFile file(1, 1);
    file.Top("magic_select", GetParam().section);
    Load(file);
    EXPECT_EQ(model().magicSelectList, GetParam().allowed);
}

// Line ends around the section are trimmed just when it holds a comma. A lone word between line
// breaks therefore keeps them and matches nothing, while the same line breaks around a list do no
// harm. Single words within a list are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagicSelectTest,
    ::testing::Values(BoosterCase{"One", "beforebombbomb", {1}},
                      BoosterCase{"BareCommaList", "beforesame,beforebombbomb", {2, 1}},
                      BoosterCase{"BlankAfterCommaDropsTheWord", "beforesame, beforebombbomb", {2}},
                      BoosterCase{
                          "ListTrimmedAsAWhole", "\r\nbeforelineline,beforesame\r\n", {0, 2}},
                      BoosterCase{"RepeatsKept", "beforesame,beforesame", {2, 2}},
                      BoosterCase{"OneWordOnItsOwnLineAllowsNothing", "\r\nbeforesame\r\n", {}},
                      BoosterCase{"UnknownWord", "beforehammer", {}}),
    CaseName<BoosterCase>);

}  // namespace
}  // namespace crumble
