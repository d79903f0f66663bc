/*
 * Builds level files with different target sections, loads them through the level model and
 * compares the list of targets that comes out. Most of the work is in one table: a case holds a
 * function that makes the file and the targets expected from it, in order. Helpers start from a
 * stocked or a plain board and replace the default target section. The tests after the table look
 * at what a plain comparison of targets does not show: the bear records, the oil switch and the
 * addresses of the targets.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelTestSupport.h"

namespace crumble {
namespace {

using test::CaseName;
using test::CharGrid;
using test::CommaGrid;
using test::LevelFile;
using test::LevelTest;
using test::PrintTo;
using T = GameTargetType;

// A board of 2 x 6 with one of each countable thing: stones (2), a stone in oil,
// a coconut, a hard stone, a movable stone, oil (2 cells), a lock and two firefly
// boxes (3 and 2 layers).
LevelFile Stocked() {
    // The blockers sit on cells of their own, so no count disturbs another: the symbol row fills
    // cells 0 to 3, the movable stone is on 4, the hard stone on 6, the oil on 7 and 8, the lock
    // on 9 and the firefly boxes on 10 and 11.
    LevelFile file(2, 6);
    file.Screen("symbol", {"A,B,F,J,*,*", "*,*,*,*,*,*"});
    file.Screen("move_static_stone", {"000010", "000000"});
    file.Screen("hardstone", {"000000", "100000"});
    file.Screen("oil", {"000000", "011000"});
    file.Screen("lock", {"000000", "000100"});
    file.Screen("firefly", {"000000", "000032"});
    return file;
}

// Automatic keys stand alone, with no number and no closing tag, because the amount is counted
// from the board.
const std::string kAllAutos =
    "[target_firefly_auto][target_stone_0_auto][target_movestone_auto][target_hardstone1_auto]"
    "[target_oil_auto][target_lock_auto][target_move_static_stone_auto]";

// The level is held as a function, so the file is built inside the running test and not while the
// table is set up.
struct TargetCase {
    const char* name;
    std::function<LevelFile()> file;
    std::vector<GameTarget> expected;
};

class TargetOrderTest : public LevelTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetOrderTest, BuildsTheListInDisplayOrder) {
    Load(GetParam().file());
    std::vector<GameTarget> targets;
    // The model holds its targets by pointer, so they are copied out by value first. Comparing the
    // two vectors then also fails on an extra target or a changed order.
    for (const auto& target : model().gameTargetData) targets.push_back(*target);
    EXPECT_EQ(targets, GetParam().expected);
}

LevelFile WithTargets(LevelFile file,
                      const std::vector<std::pair<std::string, std::string>>& targets) {
    // Drops the target_s0 of 10 that a LevelFile starts with, which would otherwise turn up in the
    // loaded list. With no targets given, the section is still written, but empty.
    file.NoTargets();
    for (const auto& [key, value] : targets) file.Target(key, value);
    return file;
}

// The target section written whole, for keys that are not sections.
LevelFile WithTargetText(LevelFile file, const std::string& text) {
    // Switches off the section that LevelFile builds itself. Without this the text would hold two
    // target sections, the built one and the one added below.
    file.Remove("target");
    file.Top("target", text);
    return file;
}

// Two jelly cells, which is where the amount of 2 in the jelly cases comes from. The rows are six
// wide, so the file passed in has to be a 2 x 6 board.
LevelFile Jellied(LevelFile file) {
    file.Screen("jelly", {"110000", "000000"});
    return file;
}

// A cookie key counts colours from 0 and the target from 1: target_s2 with 15 becomes colour 3
// with sprite f2. Automatic targets carry colour -1 and the amount found on the board. For stones
// an automatic count wins over a number in the file, so 2 beats 7, but on a board without stones
// the 7 is used. Locks are listed in both forms.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetOrderTest,
    ::testing::Values(
        TargetCase{"Cookie",
                   [] { return WithTargets(LevelFile(1, 1), {{"target_s2", "15"}}); },
                   {GameTarget(T::Cookie, 3, 15, "Prefabs/Cookies/f2")}},
        TargetCase{"ZeroAndNegativeGiveNone",
                   [] { return WithTargets(LevelFile(1, 1), {{"target_s2", "0"}, {"target_s3", " -3 "}}); },
                   {}},
        TargetCase{"AutomaticStoneWins",
                   [] { return WithTargetText(Stocked(), "[target_stone_0_auto][target_stone_0]7[target_stone_0]"); },
                   {GameTarget(T::Stone, -1, 2, "Prefabs/Items/stone1")}},
        TargetCase{"ExplicitStoneWhenNoneOnTheBoard",
                   [] { return WithTargetText(LevelFile(1, 2), "[target_stone_0_auto][target_stone_0]7[target_stone_0]"); },
                   {GameTarget(T::Stone, 0, 7, "Prefabs/Items/stone1")}},
        TargetCase{"LockAutomaticAndExplicitBoth",
                   [] { return WithTargetText(Stocked(), "[target_lock]4[target_lock][target_lock_auto]"); },
                   {GameTarget(T::Lock, -1, 1, "Prefabs/Items/lock1"),
                    GameTarget(T::Lock, 99, 4, "Prefabs/Items/lock1")}},
        TargetCase{"AutomaticOilFoundInADisabledTag",
                   [] { return WithTargetText(Stocked(), "[-target_oil_auto][target_oil_auto]"); },
                   {GameTarget(T::Oil, -1, 2, "Prefabs/Items/Oil1")}},
        TargetCase{"FireflyLayersSummed",
                   [] { return WithTargetText(Stocked(), "[target_firefly_auto]"); },
                   {GameTarget(T::Firefly, -1, 5, "Prefabs/Items/target_firefly")}},
        TargetCase{"StoneInOilIsNoStone",
                   [] {
                       // Cell 0 holds the stone in oil and cell 1 a random piece. The automatic
                       // key finds nothing to count, and a count of zero adds no target.
                       LevelFile file(1, 2);
                       file.Screen("symbol", {"F,*"});
                       return WithTargetText(file, "[target_stone_0_auto]");
                   },
                   {}},
        TargetCase{"MetCarpetStopsStoneAndOil",
                   [] {
                       LevelFile file = Stocked();
                       // The carpet lies on all twelve cells, so nothing is left to cover and the
                       // footcloth amount is 12 - 12 = 0. The target is listed all the same, and
                       // it keeps out both stone keys and the oil, but not the coconuts.
                       file.Screen("footcloth", CharGrid(2, 6, '1'));
                       return WithTargetText(file,
                                             "[target_stone_0_auto][target_stone_0]3[target_stone_0]"
                                             "[target_oil]2[target_oil][target_movestone]4[target_movestone]");
                   },
                   {GameTarget(T::Footcloth, 99, 0, "Prefabs/Items/footcloth"),
                    GameTarget(T::Coconut, 0, 4, "Prefabs/Items/move_stone1")}},
        TargetCase{"EveryKindInDisplayOrder",
                   [] {
                       // The explicit keys come in mixed order, s5 before s0, yet the cookies are
                       // listed by colour. The explicit 10, 11 and 12 for movestone,
                       // move_static_stone and oil give way to the automatic targets, while lock
                       // and firefly appear twice, once with the counted amount and once with the
                       // given one.
                       return WithTargetText(
                           Stocked(),
                           kAllAutos +
                               "[target_s5]1[target_s5][target_s0]2[target_s0][target_s12]3[target_s12]"
                               "[target_s13]4[target_s13][target_chocolate]5[target_chocolate]"
                               "[target_firefly]6[target_firefly][target_bomb]7[target_bomb]"
                               "[target_line]8[target_line][target_same]9[target_same]"
                               "[target_movestone]10[target_movestone]"
                               "[target_move_static_stone]11[target_move_static_stone]"
                               "[target_oil]12[target_oil][target_lock]13[target_lock]");
                   },
                   {GameTarget(T::Firefly, -1, 5, "Prefabs/Items/target_firefly"),
                    GameTarget(T::Stone, -1, 2, "Prefabs/Items/stone1"),
                    GameTarget(T::Coconut, -1, 1, "Prefabs/Items/move_stone1"),
                    GameTarget(T::HardStone, -1, 1, "Prefabs/Items/hard_stone_target_sprite"),
                    GameTarget(T::Oil, -1, 2, "Prefabs/Items/Oil1"),
                    GameTarget(T::Lock, -1, 1, "Prefabs/Items/lock1"),
                    GameTarget(T::MoveStaticStone, -1, 1, "Prefabs/Items/move_static_stone_target_sprite"),
                    GameTarget(T::Cookie, 1, 2, "Prefabs/Cookies/f0"),
                    GameTarget(T::Cookie, 6, 1, "Prefabs/Cookies/f5"),
                    GameTarget(T::Cat, ItemType::Cat1, 1, 3, "Prefabs/Items/f12"),
                    GameTarget(T::Cat, ItemType::Cat2, 2, 4, "Prefabs/Items/f13"),
                    GameTarget(T::Lock, 99, 13, "Prefabs/Items/lock1"),
                    GameTarget(T::Chocolate, 99, 5, "Prefabs/Items/chocolate1"),
                    GameTarget(T::Firefly, 99, 6, "Prefabs/Items/target_firefly"),
                    GameTarget(T::Bomb, 99, 7, "Prefabs/Target/target_bomb"),
                    GameTarget(T::Line, 99, 8, "Prefabs/Target/target_Line"),
                    GameTarget(T::Same, 99, 9, "Prefabs/Target/target_same")}},
        TargetCase{"JellyWhenNoOtherTarget",
                   [] { return WithTargets(Jellied(LevelFile(2, 6)), {}); },
                   {GameTarget(T::Jelly, 99, 2, "Prefabs/JellyBear/jelly1")}},
        TargetCase{"JellyBesideOthersNeedsTheFlag",
                   [] { return WithTargets(Jellied(LevelFile(2, 6)), {{"target_s0", "3"}}); },
                   {GameTarget(T::Cookie, 1, 3, "Prefabs/Cookies/f0")}},
        TargetCase{"JellyWithTheFlag",
                   [] {
                       // The flag sits among the targets but is no target itself: it lets the two
                       // jelly cells count beside the cookies.
                       return WithTargets(Jellied(LevelFile(2, 6)),
                                          {{"target_s0", "3"}, {"clean_jelly", "true"}});
                   },
                   {GameTarget(T::Cookie, 1, 3, "Prefabs/Cookies/f0"),
                    GameTarget(T::Jelly, 99, 2, "Prefabs/JellyBear/jelly1")}},
        TargetCase{"BearsInsteadOfJelly",
                   [] {
                       LevelFile file = Jellied(LevelFile(2, 6));
                       // The bear amount is the number of letters in the grid, here a and b, and
                       // no jelly target is listed beside it.
                       file.Screen("jelly_bear", {"a00000", "00b000"});
                       return WithTargets(file, {});
                   },
                   {GameTarget(T::Bear, 99, 2, "Prefabs/JellyBear/jellybear")}},
        TargetCase{"BearGridWithoutLettersGivesNothing",
                   [] {
                       LevelFile file = Jellied(LevelFile(2, 6));
                       // A bear grid of zeros still takes the place of the jelly: there is no bear
                       // to count, and the jelly target does not come back.
                       file.Screen("jelly_bear", {"000000", "000000"});
                       return WithTargets(file, {});
                   },
                   {}},
        TargetCase{"BearsNeedAJellyGrid",
                   [] {
                       LevelFile file(2, 6);
                       // The same letters as in BearsInsteadOfJelly, but without the jelly section
                       // they make no target.
                       file.Screen("jelly_bear", {"a00000", "00b000"});
                       return WithTargets(file, {});
                   },
                   {}}),
    CaseName<TargetCase>);

class LevelTargetTest : public LevelTest {};

TEST_F(LevelTargetTest, BearRecordsForEveryCellOfTheBearGrid) {
    LevelFile file = Jellied(LevelFile(2, 6));
    file.Screen("jelly_bear", {"a00000", "00B000"});
    file.NoTargets();
    Load(file);
    // There is a record for each of the 2 x 6 cells, not for each bear. Index 8 is row 1, column
    // 2, since 1 * 6 + 2 = 8, and its capital B is kept as written.
    ASSERT_EQ(model().bearLayerData.size(), 12u);
    EXPECT_EQ(model().bearLayerData[0].type, "a");
    EXPECT_EQ(model().bearLayerData[8].type, "B");
    EXPECT_EQ(model().bearLayerData[8].order, 8);
    EXPECT_FALSE(model().bearLayerData[8].cleared);
    EXPECT_FALSE(model().bearLayerData[8].nodes.has_value());  // none until the board is built
    EXPECT_FALSE(model().bearLayerData[8].bearGameObject);
}

TEST_F(LevelTargetTest, AutomaticOilKeySetsTheSwitchEvenWithoutOil) {
    Load(WithTargetText(LevelFile(1, 2), "[target_oil_auto]"));
    // The switch follows the key in the file, the list follows the count on the board, so one can
    // be set while the other stays empty.
    EXPECT_TRUE(model().AutoOilTarget);
    EXPECT_TRUE(model().gameTargetData.empty());
}

// Panels hold on to single targets while the board build appends and removes others.
TEST_F(LevelTargetTest, TargetsKeepTheirAddressesAsTheListChanges) {
    Load(WithTargets(LevelFile(1, 1), {{"target_s0", "1"}, {"target_s1", "2"}}));
    GameTarget* second = model().gameTargetData[1].get();
    // The list holds pointers, so erasing the first entry moves the second pointer to index 0 and
    // leaves its target in place.
    model().gameTargetData.erase(model().gameTargetData.begin());
    // A hundred entries make the vector grow, which may move its pointers but not the targets they
    // point to.
    for (int i = 0; i < 100; ++i)
        model().AddTarget(GameTarget(T::Oil, -1, i, "Prefabs/Items/Oil1"));
    EXPECT_EQ(model().gameTargetData[0].get(), second);
    EXPECT_EQ(second->amount, 2);
}

}  // namespace
}  // namespace crumble
