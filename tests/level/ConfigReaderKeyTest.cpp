/*
 * Checks how ConfigReader cuts a named section out of level text, where the same [key] tag both
 * opens and closes it, and how it builds the paths of level files. The three readers treat the
 * same tags differently: ReadKey takes the first enabled pair, ReadKeyBool spans from the first
 * tag to the last, and ReadKeyForce gives nothing once a disabled [-key] tag appears. A text must
 * therefore be judged by the reader that is used on it.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/ConfigReader.h"

namespace crumble {
namespace {

using test::CaseName;
using test::PrintTo;

struct KeyCase {
    const char* name;
    std::optional<std::string> text;
    const char* key;
    // An empty string means both tags were found with nothing between them; an empty optional
    // means there is no complete section.
    std::optional<std::string> expected;
};

class ReadKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadKeyTest, GivesTheSectionBetweenTheTags) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(ConfigReader::ReadKey(c.text, c.key), c.expected);
}

// In "[-map]A[map] [map]B[map]" the first [map] closes the disabled block, so it must not open a
// section; reading starts at the next one and gives B. The key has to match the whole name inside
// the brackets, which keeps "help" from finding [help_points]. Values come back untrimmed, line
// ends included.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadKeyTest,
    ::testing::Values(KeyCase{"Plain", "[map]A[map]", "map", "A"},
                      KeyCase{"LineEndsKept", "[map]\r\n11\r\n[map]", "map", "\r\n11\r\n"},
                      KeyCase{"NoBlanksTrimmed", "[map]  A [map]", "map", "  A "},
                      KeyCase{"EmptyValue", "[map][map]", "map", ""},
                      KeyCase{"OnlyOpened", "[map]A", "map", std::nullopt},
                      KeyCase{"Missing", "[symbol]A[symbol]", "map", std::nullopt},
                      KeyCase{"AbsentText", std::nullopt, "map", std::nullopt},
                      KeyCase{"EmptyText", "", "map", std::nullopt},
                      KeyCase{"DisabledBlockSkipped", "[-map]A[map] [map]B[map]", "map", "B"},
                      KeyCase{"DisabledOnlyBlock", "[-map]A[map]", "map", std::nullopt},
                      KeyCase{"DisablingAfterHasNoEffect", "[map]A[map] [-map]B[map]", "map", "A"},
                      KeyCase{"InsideAnotherSection", "[screen][map]A[map][screen]", "map", "A"},
                      KeyCase{"PrefixKeyNotFound", "[help_points]3,4[help_points]", "help",
                              std::nullopt},
                      KeyCase{"LongerKeyFoundBesideShorter",
                              "[help]x[help][help_points]3,4[help_points]", "help_points", "3,4"},
                      KeyCase{"ThirdTagIgnored", "[map]A[map]B[map]", "map", "A"}),
    CaseName<KeyCase>);

struct BoolCase {
    const char* name;
    std::optional<std::string> text;
    // A missing section, a malformed one and a written "false" all give the same answer, so a
    // caller cannot tell them apart.
    bool expected;
};

class ReadKeyBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ReadKeyBoolTest, IsTrueOnlyForExactlyTrue) {
    EXPECT_EQ(ConfigReader::ReadKeyBool(GetParam().text, "clean_jelly"), GetParam().expected);
}

// The value is compared as it stands, without trimming or case folding, so a line end before the
// closing tag already makes it false. A disabled tag turns the result false even after a complete
// pair, where ReadKey would still return the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadKeyBoolTest,
    ::testing::Values(
        BoolCase{"True", "[clean_jelly]true[clean_jelly]", true},
        BoolCase{"BlankBefore", "[clean_jelly] true[clean_jelly]", false},
        BoolCase{"UpperCase", "[clean_jelly]TRUE[clean_jelly]", false},
        BoolCase{"LineEndAfter", "[clean_jelly]true\r\n[clean_jelly]", false},
        BoolCase{"False", "[clean_jelly]false[clean_jelly]", false},
        BoolCase{"DisabledAnywhere", "[clean_jelly]true[clean_jelly] [-clean_jelly]", false},
        BoolCase{"SingleTag", "[clean_jelly]true", false},
        BoolCase{"Missing", "[target_s0]3[target_s0]", false},
        BoolCase{"AbsentText", std::nullopt, false}, BoolCase{"EmptyText", "", false},
        // The value runs to the LAST tag, so a third tag makes it longer than "true".
        BoolCase{"FirstToLastTag", "[clean_jelly]true[clean_jelly]x[clean_jelly]", false}),
    CaseName<BoolCase>);

TEST(ReadKeyForceTest, RefusesAnyDisabledBlockAndNeedsTwoTags) {
    EXPECT_EQ(ConfigReader::ReadKeyForce("[map]A[map]", "map"), "A");
    // ReadKey returns "A" for this same text, since there a disabled block after the pair has no
    // effect.
    EXPECT_EQ(ConfigReader::ReadKeyForce("[map]A[map] [-map]B[map]", "map"), std::nullopt);
    EXPECT_EQ(ConfigReader::ReadKeyForce("[map]A", "map"), std::nullopt);
    EXPECT_EQ(ConfigReader::ReadKeyForce(std::nullopt, "map"), std::nullopt);
}

// The screen path depends on both the level and the test flag, the hidden path on the level alone.
struct PathCase {
    const char* name;
    int level;
    bool test;
    const char* screen;
    const char* hide;
};

class LevelPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LevelPathTest, NamesTheScreenAndHiddenFiles) {
    const PathCase& c = GetParam();
    EXPECT_EQ(ConfigReader::ScreenPath(c.level, c.test), c.screen);
    // HidePath takes no test flag, so level 7 in the test folder still gets its hidden path under
    // Levels/Screens.
    EXPECT_EQ(ConfigReader::HidePath(c.level), c.hide);
}

// The level number is filled with zeros to at least three digits but never cut: 7 becomes 007, 300
// stays as it is and 1000 keeps all four digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPathTest,
    ::testing::Values(PathCase{"Level1", 1, false, "Levels/Screens/level_001_001",
                               "Levels/Screens/level_001_001.hide"},
                      PathCase{"Level7", 7, false, "Levels/Screens/level_001_007",
                               "Levels/Screens/level_001_007.hide"},
                      // The test folder never holds hidden layers.
                      PathCase{"TestFolder", 7, true, "Levels/TestScreens/level_001_007",
                               "Levels/Screens/level_001_007.hide"},
                      PathCase{"Level300", 300, false, "Levels/Screens/level_001_300",
                               "Levels/Screens/level_001_300.hide"},
                      PathCase{"FourDigitsWhole", 1000, false, "Levels/Screens/level_001_1000",
                               "Levels/Screens/level_001_1000.hide"}),
    CaseName<PathCase>);

}  // namespace
}  // namespace crumble
