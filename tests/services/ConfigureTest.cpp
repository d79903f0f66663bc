/*
 * Pins the resource paths, drawing orders and item-kind tables of Configure and SortingOrders to
 * literal values, so an accidental edit to one of them fails a test. Most tests walk a local array
 * of cases and compare each row with what the constant, table or function gives. The table tests
 * complement one another: one fixes which kinds are present, another samples their values, and a
 * third derives the breaker paths from the kind's colour. V, KeysOf, Breakers and Fish turn kinds
 * into plain numbers so that expected key sets can be built by arithmetic.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/Configure.h"
#include "services/SortingOrders.h"

namespace crumble {
namespace {

// The number serves both as a key in the expected sets and as the failure message that tells which
// kind went wrong.
int V(ItemType type) {
    return static_cast<int>(type);
}

// Works for maps keyed by ItemType only, since V takes the key. Collecting into an ordered set
// makes the comparison independent of the order in which the map iterates.
template <class Map>
std::set<int> KeysOf(const Map& map) {
    std::set<int> keys;
    for (const auto& entry : map) keys.insert(V(entry.first));
    return keys;
}

std::set<int> Breakers() {
    std::set<int> kinds;
    // Each step adds three neighbouring numbers: c = 1 gives 3, 4, 5 and c = 6 gives 23, 24, 25.
    // The numbers between the groups (6, 10, 14, 18, 22) stay out, which leaves 18 kinds.
    for (int c = 1; c <= 6; ++c) kinds.insert({4 * c - 1, 4 * c, 4 * c + 1});
    return kinds;
}
std::set<int> Fish() {
    return {54, 55, 56, 57, 58, 59};
}

TEST(ConfigureTest, PathsReadersRelyOn) {
    // Both sides are string_view so that EXPECT_EQ compares the characters; two plain char
    // pointers would be compared by address.
    struct Case {
        std::string_view constant;
        std::string_view expected;
    };
    // Numbered cookie names count from 1 but their paths from 0, so Cookie6 ends in f5. Names that
    // differ only in case are separate constants: Chocolate1 is a texture path, chocolate1 a
    // prefab path.
    const Case cases[] = {
        {Configure::NodePrefabPath, "Prefabs/PlayScene/Node"},
        {Configure::TileBoardTop, "Prefabs/PlayScene/TileLayer/Top/"},
        {Configure::TileBoardLeft,
         "Prefabs/PlayScene/TileLayer/left/"},  // lower case, unlike the rest
        {Configure::cookiePrefix, "Prefabs/Cookies/f"},
        {Configure::Cookie1, "Prefabs/Cookies/f0"},
        {Configure::Cookie6, "Prefabs/Cookies/f5"},
        {Configure::Cookie1BombBreaker, "Prefabs/Cookies/bomb0"},
        {Configure::cookie6BombBreaker, "Prefabs/Cookies/bomb5"},
        {Configure::cookie3RowBreaker, "Prefabs/Cookies/row2"},
        {Configure::rainbow, "Prefabs/Cookies/same"},
        {Configure::Stone5, "Prefabs/Items/stone5"},
        {Configure::HardStone, "Sprites/hardstone"},
        {Configure::Cat2, "Prefabs/Items/f13"},
        {Configure::Coconut3, "Prefabs/Items/move_stone3"},
        {Configure::Oil1, "Prefabs/Items/Oil1"},
        {Configure::Chocolate1, "Textures/sumbol/chocolate1"},  // the folder is spelt so
        {Configure::Chocolate2, "Textures/symbol/chocolate2"},
        {Configure::Chocolate6, "Prefabs/Items/chocolate_6"},
        {Configure::chocolate1, "Prefabs/Items/chocolate1"},
        {Configure::butterfly1, "Prefabs/Items/fish0"},
        {Configure::butterfly6, "Prefabs/Items/fish5"},
        {Configure::egg6, "Prefabs/Items/egg5"},
        {Configure::FireflyBoxPrefab, "Prefabs/Items/symbol_firfly_box"},
        {Configure::TargetLinePrefab, "Prefabs/Target/target_Line"},
        {Configure::WordNoMatchesShuffling, "Textures/word/word_shuffing"},
        {Configure::effect_bomb_explode9, "Effects/Common/effect_bomb_explode_new"},
        {Configure::effect_same_fly, "Effects/Common/effect_same_fly1"},
        {Configure::FX_Explosion_HardStonePrefix, "FX/FXExplosionHardStone"},
        {Configure::SpineLiHe, "Prefabs/SpineAnim/Lihe"},
        {Configure::UICanvasLoading, "Prefabs/UI/CanvasLoading"},
        {Configure::SoundToolBomb, "Sound/sound_tool_bomb1"},
        {Configure::Sound_TwoSame_Blast, "Sound/sound_tool_bomb"},
        {Configure::SoundClearCat, "Sound/sound_clear_fruit"},
        {Configure::SoundComboPrefix, "Sound/sound_combo"},
        {Configure::LevelSelect, "LevelSelect"},
        {Configure::LevelPlay, "Play"},
        {Configure::PROP_PRE_COLROW, "prop_pre_colrow"},
        {Configure::USE_VIDEO_OUTMOVE, "video_outmove"},
        {Configure::StaticConfigPath::SKU, "Config/SKUTable"},
        // Names that share one value.
        {Configure::FX_Explosion_OilePrefix, "Effects/Common/effect_xiaochu_move_oil"},
        {Configure::FX_Explosion_MoveOilPrefix, "Effects/Common/effect_xiaochu_move_oil"},
        {Configure::effect_bomb_explode, "Effects/Common/effect_bomb_explode"},
        {Configure::effect_magic_bomb, "Effects/Common/effect_bomb_explode"},
        {Configure::FXPath, "Effects/Common/"},
        {Configure::EffectPath, "Effects/Common/"},
        {Configure::WordNoMoreMatches, "Textures/word/word_no_more_matches"},
        {Configure::WordNoMatches, "Textures/word/word_no_more_matches"},
    };
    // No label is needed, as a failure prints both strings. Where several names share a value, the
    // expected text alone does not tell which row failed.
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.expected);
}

// The two sets of orders are separate scales and cannot be swapped: oil is 4 in Configure but 10
// in SortingOrders, and lock is 5 against 11.
TEST(ConfigureTest, DrawingOrdersAndTheStarChestGoal) {
    struct Case {
        const char* name;
        int value;
        int expected;
    };
    // Some orders are equal on purpose of the table, such as 40 for both UI_Store_InLevelSelect
    // and UI_Rank, so values need not be unique. S_Moveoil, S_Oil and S_Lock are consecutive,
    // which leaves no whole number between them for a new layer.
    const Case cases[] = {
        {"orderTIle", Configure::orderTIle, 0},
        {"orderBear", Configure::orderBear, 1},
        {"orderJelly", Configure::orderJelly, 2},
        {"orderItem", Configure::orderItem, 3},
        {"orderOil", Configure::orderOil, 4},
        {"orderLock", Configure::orderLock, 5},
        {"S_Footcloth", SortingOrders::S_Footcloth, 1},
        {"S_Moveoil", SortingOrders::S_Moveoil, 9},
        {"S_Oil", SortingOrders::S_Oil, 10},
        {"S_Lock", SortingOrders::S_Lock, 11},
        {"UI_Top", SortingOrders::UI_Top, 10},
        {"UI_NewbieHelp", SortingOrders::UI_NewbieHelp, 30},
        {"UI_Store_InLevelSelect", SortingOrders::UI_Store_InLevelSelect, 40},
        {"UI_Rank", SortingOrders::UI_Rank, 40},
        {"UI_TopLevelSelect", SortingOrders::UI_TopLevelSelect, 50},
        {"UI_BottomLevelSelect", SortingOrders::UI_BottomLevelSelect, 50},
        {"UI_BuyGameBeforeItem", SortingOrders::UI_BuyGameBeforeItem, 70},
        {"UI_Store_InLevelPlay", SortingOrders::UI_Store_InLevelPlay, 80},
        {"ChestStarTargetAmount", Configure::ChestStarTargetAmount, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// Comparing whole key sets catches a kind that was added as well as one that was lost. A new entry
// in one of these tables therefore needs its number and the size updated here.
TEST(ConfigureTest, EachKindTableCoversExactlyItsKinds) {
    std::set<int> spineKinds = Breakers();
    spineKinds.insert(26);
    std::set<int> spriteKinds = Breakers();
    spriteKinds.insert(46);
    const std::set<int> fish = Fish();
    spriteKinds.insert(fish.begin(), fish.end());
    // Copied only after the fish have been inserted, so this set starts with all 25 sprite kinds;
    // the two numbers added next make 27.
    std::set<int> prefixKinds = spriteKinds;
    prefixKinds.insert({67, 35});

    struct Case {
        const char* table;
        std::set<int> keys;
        std::set<int> expected;
        // Written by hand as a check on the helpers: 18 breakers plus one is 19, six fish more is
        // 25, two more is 27. Without it, a mistake in Breakers shared by the table would go
        // unnoticed.
        std::size_t size;
    };
    const Case cases[] = {
        {"dictSpineSymbolSkinName", KeysOf(Configure::dictSpineSymbolSkinName()), spineKinds, 19},
        {"TypeResourcePathDict", KeysOf(Configure::TypeResourcePathDict()), spriteKinds, 25},
        {"typePrefixDict", KeysOf(Configure::typePrefixDict()), prefixKinds, 27},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.keys, c.expected) << c.table;
        EXPECT_EQ(c.keys.size(), c.size) << c.table;
    }
}

TEST(ConfigureTest, KindTableValues) {
    struct Case {
        // A reference, so the rows refer to the table itself and the later find and end calls work
        // on the same map.
        const Configure::KindNames& table;
        ItemType kind;
        std::string_view expected;
    };
    // The same kind can have different text in two tables. Chocolate is a full path ending in
    // chocolate1 in TypeResourcePathDict but stops at chocolate in typePrefixDict, and there
    // Butterfly1 and Butterfly6 share one prefix without a number.
    const Case cases[] = {
        {Configure::dictSpineSymbolSkinName(), ItemType::CookieRainbow, "same"},
        {Configure::dictSpineSymbolSkinName(), ItemType::Cookie1RowBreaker, "row0"},
        {Configure::dictSpineSymbolSkinName(), ItemType::Cookie4ColumnBreaker, "col3"},
        {Configure::dictSpineSymbolSkinName(), ItemType::Cookie6BombBreaker, "bomb5"},
        {Configure::TypeResourcePathDict(), ItemType::Cookie1BombBreaker, "Textures/symbol/bomb0"},
        {Configure::TypeResourcePathDict(), ItemType::Cookie6RowBreaker, "Textures/symbol/row5"},
        {Configure::TypeResourcePathDict(), ItemType::Cookie3ColumnBreaker, "Textures/symbol/col2"},
        {Configure::TypeResourcePathDict(), ItemType::Chocolate, "Textures/symbol/chocolate1"},
        // Fish sprites count from 1 while their templates count from 0.
        {Configure::TypeResourcePathDict(), ItemType::Butterfly1, "Textures/symbol/fish1"},
        {Configure::TypeResourcePathDict(), ItemType::Butterfly6, "Textures/symbol/fish6"},
        {Configure::typePrefixDict(), ItemType::Timebomb, "Prefabs/Items/timer_bomb"},
        {Configure::typePrefixDict(), ItemType::Chocolate, "Textures/symbol/chocolate"},
        {Configure::typePrefixDict(), ItemType::HardStone, "Sprites/hardstone"},
        {Configure::typePrefixDict(), ItemType::Butterfly1, "Prefabs/Items/fish"},
        {Configure::typePrefixDict(), ItemType::Butterfly6, "Prefabs/Items/fish"},
        {Configure::typePrefixDict(), ItemType::Cookie5BombBreaker, "Textures/symbol/bomb4"},
        {Configure::typePrefixDict(), ItemType::Cookie2RowBreaker, "Textures/symbol/row1"},
    };
    for (const Case& c : cases) {
        const auto found = c.table.find(c.kind);
        // Must end the test when the kind is missing, because the next line dereferences the
        // iterator.
        ASSERT_NE(found, c.table.end()) << V(c.kind);
        EXPECT_EQ(found->second, c.expected) << V(c.kind);
    }
}

// Every breaker path ends in its colour index, in both sprite tables alike.
TEST(ConfigureTest, BreakerSpritePathsEndInTheColourIndex) {
    // An empty table would pass this loop with nothing checked; the key-set test above is what
    // guarantees that the breakers are there.
    for (const auto& [kind, path] : Configure::TypeResourcePathDict()) {
        if (!ItemTypes::IsBreaker(kind)) continue;
        // The colour is read only after IsBreaker has let the kind through, as the result is
        // dereferenced unchecked. Colours count from 1 and paths from 0, so colour 6 gives index 5
        // and a bomb path ending in bomb5.
        const int index = *ItemTypes::FruitColor(kind) - 1;
        // The last branch takes whatever breaker is neither bomb nor row, which leaves the column
        // breakers.
        const std::string_view prefix = ItemTypes::IsBombBreaker(kind)  ? "Textures/symbol/bomb"
                                        : ItemTypes::IsRowBreaker(kind) ? "Textures/symbol/row"
                                                                        : "Textures/symbol/col";
        EXPECT_EQ(path, std::string(prefix) + std::to_string(index)) << V(kind);
        // A kind missing from typePrefixDict makes at() throw, which ends this test as a failure
        // instead of adding an entry.
        EXPECT_EQ(Configure::typePrefixDict().at(kind), path) << V(kind);
    }
}

TEST(ConfigureTest, SkeletonSkinFallsBackToDefault) {
    struct Case {
        ItemType kind;
        std::string_view skin;
    };
    // The first four kinds have their own entry in the skin table. The others, including the raw
    // number 99, have none and must still get a usable name.
    const Case cases[] = {
        {ItemType::CookieRainbow, "same"},
        {ItemType::Cookie6BombBreaker, "bomb5"},
        {ItemType::Cookie1ColumnBreaker, "col0"},
        {ItemType::Cookie2RowBreaker, "row1"},
        {ItemType::Cookie3, "default"},
        {ItemType::None, "default"},
        {ItemType::Egg1, "default"},
        {static_cast<ItemType>(99), "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Configure::GetSpineSymbolSkinName(c.kind), c.skin) << V(c.kind);
}

// The digits in a name are not the kind's number: radio_color_0 is Cookie1, and radio_tool_4 is a
// breaker of the third cookie although tools 1 and 2 belong to the first.
TEST(ConfigureTest, SpawnRatioNames) {
    struct Case {
        std::string_view name;
        ItemType kind;
    };
    const Case cases[] = {
        {"radio_color_0", ItemType::Cookie1},
        {"radio_color_1", ItemType::Cookie2},
        {"radio_color_2", ItemType::Cookie3},
        {"radio_color_3", ItemType::Cookie4},
        {"radio_color_4", ItemType::Cookie5},
        {"radio_color_5", ItemType::Cookie6},
        {"radio_move_stone_1", ItemType::Coconut1Layer},
        {"radio_fruit_12", ItemType::Cat1},
        {"radio_fruit_13", ItemType::Cat2},
        {"radio_tool_1", ItemType::Cookie1RowBreaker},
        {"radio_tool_2", ItemType::Cookie1ColumnBreaker},
        {"radio_tool_3", ItemType::None},
        {"radio_tool_4", ItemType::Cookie3BombBreaker},
        {"radio_tool_11", ItemType::EggRandom},
    };
    const auto& ratios = Configure::ratioConfigItemTypeDict();
    // Together with the lookups below this shows that the table holds these 14 names and no more.
    // It does not stop the test, so a wrong size is still followed by the name that is missing.
    EXPECT_EQ(ratios.size(), std::size(cases));
    for (const Case& c : cases) {
        const auto found = ratios.find(c.name);
        // Being present with the kind None, as radio_tool_3 is, differs from being absent, so
        // presence is asserted before the value is read.
        ASSERT_NE(found, ratios.end()) << c.name;
        EXPECT_EQ(found->second, c.kind) << c.name;
    }
    // Names just outside the known ones must not be found: one past the last colour, one in the
    // gap between tools 4 and 11, and one that differs only in its capital letter.
    for (const std::string_view unknown : {"radio_color_6", "radio_tool_5", "Radio_color_0", ""}) {
        EXPECT_EQ(ratios.find(unknown), ratios.end()) << unknown;
    }
}

// Vectors compare position by position, so the right kinds in another order fail too. Code that
// indexes these lists gets colour 1 at index 0.
TEST(ConfigureTest, ColourListsInOrder) {
    EXPECT_EQ(Configure::cookieTypeList(),
              (std::vector<ItemType>{ItemType::Cookie1, ItemType::Cookie2, ItemType::Cookie3,
                                     ItemType::Cookie4, ItemType::Cookie5, ItemType::Cookie6}));
    // The parentheses around the expected vector are required, since the preprocessor would
    // otherwise split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(
        Configure::butterflyTypeList(),
        (std::vector<ItemType>{ItemType::Butterfly1, ItemType::Butterfly2, ItemType::Butterfly3,
                               ItemType::Butterfly4, ItemType::Butterfly5, ItemType::Butterfly6}));
}

// These names are functions, called with parentheses, unlike the plain constants in the path test.
// Their numbers shift by one in the same way: Cookie6RowBreaker() ends in row5.
TEST(ConfigureTest, TheTemplateFunctionsOfSpecialPiecesGiveTheirConstants) {
    struct Case {
        std::string_view got;
        std::string_view expected;
    };
    const Case cases[] = {
        {Configure::Cookie1ColumnBreaker(), "Prefabs/Cookies/col0"},
        {Configure::Cookie2ColumnBreaker(), "Prefabs/Cookies/col1"},
        {Configure::Cookie3ColumnBreaker(), "Prefabs/Cookies/col2"},
        {Configure::Cookie4ColumnBreaker(), "Prefabs/Cookies/col3"},
        {Configure::Cookie5ColumnBreaker(), "Prefabs/Cookies/col4"},
        {Configure::Cookie6ColumnBreaker(), "Prefabs/Cookies/col5"},
        {Configure::Cookie1RowBreaker(), "Prefabs/Cookies/row0"},
        {Configure::Cookie2RowBreaker(), "Prefabs/Cookies/row1"},
        {Configure::Cookie3RowBreaker(), "Prefabs/Cookies/row2"},
        {Configure::Cookie4RowBreaker(), "Prefabs/Cookies/row3"},
        {Configure::Cookie5RowBreaker(), "Prefabs/Cookies/row4"},
        {Configure::Cookie6RowBreaker(), "Prefabs/Cookies/row5"},
        {Configure::Cookie2BombBreaker(), "Prefabs/Cookies/bomb1"},
        {Configure::Cookie6BombBreaker(), "Prefabs/Cookies/bomb5"},
        {Configure::CookieRainbow(), "Prefabs/Cookies/same"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // Checked while compiling, so a mismatch stops the build, and CookieRainbow() has to stay
    // usable in a constant expression.
    static_assert(Configure::CookieRainbow() == Configure::rainbow);
}

}  // namespace
}  // namespace crumble
