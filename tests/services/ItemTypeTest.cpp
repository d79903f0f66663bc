/*
 * Fixes the numbering, the names and the family tests of ItemType, whose values and names depend
 * on each other. The tests go both ways between value, kind and name, compose names from a family
 * and a number, and read colours and layers back out of names or values. The family predicates are
 * then run over the whole enumeration against hand-written sets of numbers. Inserting, moving or
 * renaming a kind therefore breaks several tests at once, since the coloured kinds are expected at
 * computed positions.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/ItemType.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

// The plain number of a kind, used both for comparing with the literal tables and for readable
// failure output.
int V(ItemType type) {
    return static_cast<int>(type);
}

TEST(ItemTypeTest, NumberingAndNamesOfTheFamilies) {
    struct Case {
        ItemType type;
        int value;
        std::string_view name;
    };
    // Literal numbers at the edges of the families, so that a kind inserted in the middle shows up
    // as a shift in the rows after it. Cookie6BombBreaker at 25 and CookieRainbow at 26, for
    // instance, mark where the coloured block ends.
    const Case cases[] = {
        {ItemType::None, 0, "None"},
        {ItemType::CookieRandom, 1, "CookieRandom"},
        {ItemType::Cookie1, 2, "Cookie1"},
        {ItemType::Cookie1ColumnBreaker, 3, "Cookie1ColumnBreaker"},
        {ItemType::Cookie1RowBreaker, 4, "Cookie1RowBreaker"},
        {ItemType::Cookie1BombBreaker, 5, "Cookie1BombBreaker"},
        {ItemType::Cookie3BombBreaker, 13, "Cookie3BombBreaker"},
        {ItemType::Cookie6, 22, "Cookie6"},
        {ItemType::Cookie6ColumnBreaker, 23, "Cookie6ColumnBreaker"},
        {ItemType::Cookie6RowBreaker, 24, "Cookie6RowBreaker"},
        {ItemType::Cookie6BombBreaker, 25, "Cookie6BombBreaker"},
        {ItemType::CookieRainbow, 26, "CookieRainbow"},
        {ItemType::Cat2, 28, "Cat2"},
        {ItemType::Stone1Layer, 29, "Stone1Layer"},
        {ItemType::StoneOil, 34, "StoneOil"},
        {ItemType::HardStone, 35, "HardStone"},
        {ItemType::MoveStaticStone5, 40, "MoveStaticStone5"},
        {ItemType::Coconut1Layer, 41, "Coconut1Layer"},
        {ItemType::Chocolate, 46, "Chocolate"},
        {ItemType::Chocolate6Layer, 52, "Chocolate6Layer"},
        {ItemType::Monster, 53, "Monster"},
        {ItemType::Butterfly1, 54, "Butterfly1"},
        {ItemType::EggRandom, 60, "EggRandom"},
        {ItemType::Egg6, 66, "Egg6"},
        {ItemType::Timebomb, 67, "Timebomb"},
        {ItemType::Factory, 68, "Factory"},
        {ItemType::Cake, 69, "Cake"},
        {ItemType::FireflyBox, 70, "FireflyBox"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(V(c.type), c.value) << c.name;
        EXPECT_EQ(ItemTypes::Name(c.type), c.name) << c.value;
    }
    // The count is one more than the last value because numbering starts at 0 and has no gaps: 0
    // to 70 makes 71 kinds.
    EXPECT_EQ(ItemTypes::kCount, 71);
    EXPECT_EQ(V(ItemTypes::All().back()), 70);
}

TEST(ItemTypeTest, EveryValueHasOneNameThatReadsBack) {
    std::set<std::string_view> names;
    // Walks the numbers rather than the kinds, so a gap in the numbering fails at FromValue. The
    // kind at index v of All() must also have value v, which lets the list be indexed by number.
    for (int v = 0; v < ItemTypes::kCount; ++v) {
        const std::optional<ItemType> type = ItemTypes::FromValue(v);
        ASSERT_TRUE(type) << v;
        EXPECT_EQ(V(ItemTypes::All()[static_cast<std::size_t>(v)]), v);
        const std::string_view name = ItemTypes::Name(*type);
        ASSERT_FALSE(name.empty()) << v;
        // The insert reports false for a name already seen. Two kinds sharing a name could not
        // both be read back by FromName.
        EXPECT_TRUE(names.insert(name).second) << "two kinds are named " << name;
        EXPECT_EQ(ItemTypes::FromName(name), type) << name;
    }
}

TEST(ItemTypeTest, ValuesOutsideTheEnumerationHaveNoKindAndNoName) {
    // 71 is the first number past the end and -1 the last before the start; both bounds need a
    // check. The queries below must answer quietly for such a cast value instead of indexing with
    // it.
    for (const int v : {-1, 71, 99, 1000}) {
        EXPECT_FALSE(ItemTypes::FromValue(v)) << v;
        EXPECT_FALSE(ItemTypes::IsValid(static_cast<ItemType>(v))) << v;
        EXPECT_EQ(ItemTypes::Name(static_cast<ItemType>(v)), "") << v;
        EXPECT_FALSE(ItemTypes::IsMoveStaticStone(static_cast<ItemType>(v))) << v;
        EXPECT_FALSE(ItemTypes::ColorInName(static_cast<ItemType>(v))) << v;
    }
}

// Kinds built by composing a name land on the arithmetic layout.
TEST(ItemTypeTest, ComposedNamesBuildEveryColouredKind) {
    test::LogCapture log;
    for (int c = 1; c <= 6; ++c) {
        // A colour takes four consecutive values: cookie, column, row, bomb. For colour 3 the
        // formulas give 10, 11, 12 and 13. A failed composition becomes None, value 0, which none
        // of the formulas yields, so it shows up as a mismatch.
        EXPECT_EQ(ItemTypes::Cookie(c).value_or(ItemType::None), ItemType(4 * c - 2)) << c;
        EXPECT_EQ(ItemTypes::ColumnBreaker(c).value_or(ItemType::None), ItemType(4 * c - 1)) << c;
        EXPECT_EQ(ItemTypes::RowBreaker(c).value_or(ItemType::None), ItemType(4 * c)) << c;
        EXPECT_EQ(ItemTypes::BombBreaker(c).value_or(ItemType::None), ItemType(4 * c + 1)) << c;
        // Butterflies run from 54 to 59 and eggs from 61 to 66. The eggs start one later than the
        // butterflies' end would suggest because EggRandom holds 60.
        EXPECT_EQ(ItemTypes::Butterfly(c).value_or(ItemType::None), ItemType(53 + c)) << c;
        EXPECT_EQ(ItemTypes::Egg(c).value_or(ItemType::None), ItemType(60 + c)) << c;
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(ItemTypes::MoveStaticStone(n).value_or(ItemType::None), ItemType(35 + n)) << n;
    }
    EXPECT_EQ(ItemTypes::Compose("Cookie", 3, "BombBreaker"), ItemType::Cookie3BombBreaker);
    // Successful composition must not log; the error is reserved for names that no kind has.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(ItemTypeTest, NamesThatAreNotKindsDoNotParse) {
    // Near misses: numbers just outside a family, wrong case, stray blanks or a newline, a known
    // name with extra text, and a kind's number written as text. The match has to be exact, with
    // no trimming and no prefix matching.
    const std::string_view cases[] = {
        "",
        "Cookie",
        "Cookie0",
        "Cookie7",
        "Cookie7RowBreaker",
        "Cookie0BombBreaker",
        "cookie1",
        "COOKIE1",
        "Cookie1 ",
        " Cookie1",
        "Cookie1Breaker",
        "Egg0",
        "Egg7",
        "Butterfly0",
        "MoveStaticStone6",
        "Stone6Layer",
        "Item Cookie1",
        "Cookie1RowBreaker\n",
        "26",
        "CookieRandom1",
    };
    for (const std::string_view name : cases) {
        EXPECT_FALSE(ItemTypes::FromName(name)) << '"' << name << '"';
    }
}

TEST(ItemTypeTest, ComposingANameNoKindHasFailsWithAnError) {
    struct Case {
        // The builders share one signature, an int to an optional kind, so a plain function
        // pointer can hold any of them.
        std::optional<ItemType> (*build)(int);
        int number;
        std::string_view composed;
    };
    // The number goes into the name as it stands, sign and second digit included: -1 gives
    // "Cookie-1ColumnBreaker" and 10 gives "Egg10". Rejection comes from the name being unknown.
    const Case cases[] = {
        {&ItemTypes::Cookie, 7, "Cookie7"},
        {&ItemTypes::RowBreaker, 7, "Cookie7RowBreaker"},
        {&ItemTypes::BombBreaker, 0, "Cookie0BombBreaker"},
        {&ItemTypes::ColumnBreaker, -1, "Cookie-1ColumnBreaker"},
        {&ItemTypes::Egg, 10, "Egg10"},
        {&ItemTypes::Butterfly, 0, "Butterfly0"},
        {&ItemTypes::MoveStaticStone, 0, "MoveStaticStone0"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so the single expected error belongs to this composition
        // and not to an earlier one.
        test::LogCapture log;
        EXPECT_FALSE(c.build(c.number)) << c.composed;
        EXPECT_EQ(log.Errors({"ItemType", std::string("\"") + std::string(c.composed) + "\""}), 1)
            << c.composed;
    }
}

TEST(ItemTypeTest, ColourIsReadFromABreakersSeventhCharacterAndAnEggsLastDigit) {
    struct Case {
        ItemType type;
        std::optional<int> color;
    };
    // "Cookie" has six letters, so a breaker's digit is its seventh character. A digit alone is
    // not enough: Cookie3 has one in that place and Butterfly3 ends in one, yet both give no
    // colour because they are neither breakers nor eggs.
    const Case cases[] = {
        {ItemType::Cookie1ColumnBreaker, 1},
        {ItemType::Cookie2RowBreaker, 2},
        {ItemType::Cookie3BombBreaker, 3},
        {ItemType::Cookie6RowBreaker, 6},
        {ItemType::Cookie5ColumnBreaker, 5},
        {ItemType::Egg1, 1},
        {ItemType::Egg4, 4},
        {ItemType::Egg6, 6},
        // No digit where the colour would be, or no colour in the name at all.
        {ItemType::EggRandom, std::nullopt},
        {ItemType::Cookie3, std::nullopt},
        {ItemType::CookieRainbow, std::nullopt},
        {ItemType::Butterfly3, std::nullopt},
        {ItemType::Stone2Layer, std::nullopt},
        {ItemType::None, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemTypes::ColorInName(c.type), c.color) << ItemTypes::Name(c.type);
    }
    // Reading the name and the arithmetic agree for every breaker.
    for (const ItemType type : ItemTypes::All()) {
        // Plain cookies have to be left out: FruitColor gives Cookie1 the colour 1, whereas
        // ColorInName gives a plain cookie such as Cookie3 none.
        if (!ItemTypes::IsBreaker(type)) continue;
        EXPECT_EQ(ItemTypes::ColorInName(type), ItemTypes::FruitColor(type)) << V(type);
    }
}

TEST(ItemTypeTest, ArithmeticColourOfFruitKinds) {
    struct Case {
        ItemType type;
        std::optional<int> color;
    };
    // The expected colours match (value + 2) / 4 in whole numbers for 2 to 25: Cookie1BombBreaker
    // is 5, giving 1, and Cookie2 is 6, giving 2. CookieRandom at 1 and CookieRainbow at 26 lie
    // just outside that range and must have no colour.
    const Case cases[] = {
        {ItemType::Cookie1, 1},
        {ItemType::Cookie1BombBreaker, 1},
        {ItemType::Cookie2, 2},
        {ItemType::Cookie3BombBreaker, 3},
        {ItemType::Cookie4RowBreaker, 4},
        {ItemType::Cookie6BombBreaker, 6},
        {ItemType::CookieRandom, std::nullopt},
        {ItemType::CookieRainbow, std::nullopt},
        {ItemType::Butterfly2, std::nullopt},
        {ItemType::Egg2, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemTypes::FruitColor(c.type), c.color) << ItemTypes::Name(c.type);
    }
}

TEST(ItemTypeTest, LayerCountEndsAMovableStonesName) {
    struct Case {
        ItemType type;
        std::optional<int> layers;
    };
    // Only the movable stones carry a count at the end. Egg2 also ends in a digit and Stone3Layer
    // holds its number in the middle, and both must give nothing.
    const Case cases[] = {
        {ItemType::MoveStaticStone1, 1},         {ItemType::MoveStaticStone3, 3},
        {ItemType::MoveStaticStone5, 5},         {ItemType::Stone3Layer, std::nullopt},
        {ItemType::Coconut2Layer, std::nullopt}, {ItemType::Egg2, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemTypes::LayersInName(c.type), c.layers) << ItemTypes::Name(c.type);
    }
}

// The values each test holds for, written out rather than derived.
std::set<int> Values(std::initializer_list<int> values) {
    return values;
}
// Both ends are included, so Range(29, 34) holds six values; a first above the last gives an empty
// set.
std::set<int> Range(int first, int last) {
    std::set<int> values;
    for (int v = first; v <= last; ++v) values.insert(v);
    return values;
}
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> values;
    for (const auto& part : parts) values.insert(part.begin(), part.end());
    return values;
}

// Each predicate is tried on every kind, so it fails for a missing member as well as for an extra
// one. The neighbours matter most: CookieRandom at 1 is no cookie, EggRandom at 60 is no egg, and
// HardStone at 35 belongs to neither the stones before it nor the movable stones after it.
TEST(ItemTypeTest, EachKindTestHoldsForExactlyItsFamily) {
    const auto cookies = Values({2, 6, 10, 14, 18, 22});
    const auto columns = Values({3, 7, 11, 15, 19, 23});
    const auto rows = Values({4, 8, 12, 16, 20, 24});
    const auto bombs = Values({5, 9, 13, 17, 21, 25});
    struct Case {
        const char* test;
        bool (*holds)(ItemType);
        std::set<int> values;
    };
    const Case cases[] = {
        {"IsCookie", &ItemTypes::IsCookie, cookies},
        {"IsColumnBreaker", &ItemTypes::IsColumnBreaker, columns},
        {"IsRowBreaker", &ItemTypes::IsRowBreaker, rows},
        {"IsRomBreaker", &ItemTypes::IsRomBreaker, rows},
        {"IsColOrRowBreaker", &ItemTypes::IsColOrRowBreaker, Join({columns, rows})},
        {"IsBombBreaker", &ItemTypes::IsBombBreaker, bombs},
        {"IsBreaker", &ItemTypes::IsBreaker, Join({columns, rows, bombs})},
        {"IsFruit", &ItemTypes::IsFruit, Range(2, 25)},
        {"IsCookieRainbow", &ItemTypes::IsCookieRainbow, {26}},
        {"IsRainbowBreaker", &ItemTypes::IsRainbowBreaker, {26}},
        {"IsCollectable", &ItemTypes::IsCollectable, {27, 28}},
        {"IsStone", &ItemTypes::IsStone, Range(29, 34)},
        {"IsHardStone", &ItemTypes::IsHardStone, {35}},
        {"IsMoveStaticStone", &ItemTypes::IsMoveStaticStone, Range(36, 40)},
        {"IsCoconut", &ItemTypes::IsCoconut, Range(41, 45)},
        {"IsChocolate", &ItemTypes::IsChocolate, Range(46, 52)},
        {"IsMonster", &ItemTypes::IsMonster, {53}},
        {"IsButterfly", &ItemTypes::IsButterfly, Range(54, 59)},
        {"IsEgg", &ItemTypes::IsEgg, Range(61, 66)},
        {"IsTimebomb", &ItemTypes::IsTimebomb, {67}},
        {"IsFactory", &ItemTypes::IsFactory, {68}},
        {"IsCake", &ItemTypes::IsCake, {69}},
        {"IsFireflyBox", &ItemTypes::IsFireflyBox, {70}},
    };
    for (const Case& c : cases) {
        for (const ItemType type : ItemTypes::All()) {
            EXPECT_EQ(c.holds(type), c.values.contains(V(type)))
                << c.test << " of " << ItemTypes::Name(type);
        }
    }
}

// The sets list where the answer is false, so a kind added to the enumeration is expected to be
// true until it is listed. None, value 0, is in no list and thus counts as true for all three.
TEST(ItemTypeTest, BehaviourByKindIsFalseForExactlyTheListedKinds) {
    struct Case {
        const char* test;
        bool (*holds)(ItemType);
        std::set<int> falseFor;
    };
    // The gaps between the ranges carry meaning. Movable stones, 36 to 40, and coconuts, 41 to 45,
    // may move while the kinds on either side may not; Timebomb at 67 is matchable between two
    // blocks; HardStone at 35 is left out of the last list, so its answer there is true.
    const Case cases[] = {
        {"IsMovableKind", &ItemTypes::IsMovableKind,
         Join({Range(29, 35), Range(46, 52), Range(68, 70)})},
        {"IsMatchableKind", &ItemTypes::IsMatchableKind, Join({Range(26, 53), Range(68, 70)})},
        {"CanDestroyNeighborItems", &ItemTypes::CanDestroyNeighborItems,
         Join({Range(29, 34), Range(36, 52)})},
    };
    for (const Case& c : cases) {
        for (const ItemType type : ItemTypes::All()) {
            EXPECT_EQ(c.holds(type), !c.falseFor.contains(V(type)))
                << c.test << " of " << ItemTypes::Name(type);
        }
    }
}

TEST(ItemTypeTest, FamilyNamesSeenBySubstring) {
    // EggRandom is named like an egg but is no egg.
    EXPECT_TRUE(ItemTypes::NameContains(ItemType::EggRandom, ItemTypes::kEgg));
    // The name search and the family test differ here on purpose, so one cannot replace the other:
    // the name matches, but value 60 lies before the eggs' 61 to 66.
    EXPECT_FALSE(ItemTypes::IsEgg(ItemType::EggRandom));
    EXPECT_TRUE(ItemTypes::NameContains(ItemType::Cookie4BombBreaker, ItemTypes::kBreaker));
    EXPECT_FALSE(ItemTypes::NameContains(ItemType::CookieRainbow, ItemTypes::kBreaker));
    EXPECT_TRUE(ItemTypes::NameContains(ItemType::Timebomb, ItemTypes::kTimebomb));
    EXPECT_FALSE(ItemTypes::NameContains(ItemType::Cookie4BombBreaker, ItemTypes::kTimebomb));
}

}  // namespace
}  // namespace crumble
