#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/ConfigReader.h"
#include "level/LevelText.h"

namespace crumble {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;
using Rows = std::vector<Texts>;
using test::CaseName;

// One character as a grid may hold it, and whether Trim takes it for white space.
struct CharacterCase {
    const char* name;
    std::string character;
    bool whiteSpace;
};

const auto kCharacters = ::testing::Values(
    CharacterCase{"AsciiLetter", "x", false}, CharacterCase{"TwoBytes", "\u00e9", false},
    CharacterCase{"ThreeBytes", "\u20ac", false}, CharacterCase{"FourBytes", "\U0001F600", false},
    CharacterCase{"NoBreakSpace", "\u00a0", true},
    CharacterCase{"IdeographicSpace", "\u3000", true},
    CharacterCase{"NarrowNoBreakSpace", "\u202f", true});

class GridCharacterTest : public ::testing::TestWithParam<CharacterCase> {
protected:
    const std::string& ch() const { return GetParam().character; }
};

// Inside a grid every character is one cell, however many bytes it takes.
TEST_P(GridCharacterTest, IsOneCellInEveryCharacterGrid) {
    const std::string text = "1" + ch() + "2";
    EXPECT_EQ(ConfigReader::ParseMatrix(text), (Ints{1, 0, 2}));
    EXPECT_EQ(ConfigReader::ParseIntMatrix(text, 1, 3), (Ints{1, 0, 2}));
    EXPECT_EQ(ConfigReader::ParseMatrixString(text), (Texts{"1", ch(), "2"}));
    EXPECT_EQ(ConfigReader::ParseMatrixStringV3(text, 3), (Rows{{"1", ch(), "2"}}));
    EXPECT_EQ(LevelText::CharacterCount(text), 3u);
}

// At the ends of a section only white space goes, whichever character it is.
TEST_P(GridCharacterTest, TrimRemovesItOnlyWhenItIsWhiteSpace) {
    const std::string text = ch() + "12" + ch();
    EXPECT_EQ(LevelText::Trim(text), GetParam().whiteSpace ? "12" : text);
    const Ints digits = GetParam().whiteSpace ? Ints{1, 2} : Ints{0, 1, 2, 0};
    EXPECT_EQ(ConfigReader::ParseMatrix(text), digits);
    const Texts cells = GetParam().whiteSpace ? Texts{"1", "2"} : Texts{ch(), "1", "2", ch()};
    EXPECT_EQ(ConfigReader::ParseMatrixString("\r\n" + text + "\r\n"), cells);
}

INSTANTIATE_TEST_SUITE_P(Characters, GridCharacterTest, kCharacters, CaseName<CharacterCase>);

// Bytes that are no UTF-8 character: where the first one is.
struct BadTextCase {
    const char* name;
    std::string text;
    std::size_t badAt;
};

class BadUtf8Test : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(BadUtf8Test, IsFoundAtItsFirstBadByte) {
    EXPECT_EQ(LevelText::FirstBadByte(GetParam().text), GetParam().badAt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadUtf8Test,
    ::testing::Values(BadTextCase{"LoneContinuation", "12\x80", 2},
                      BadTextCase{"CutShort", "1\xc3", 1},
                      BadTextCase{"CutShortThreeBytes", "\xe2\x82", 0},
                      BadTextCase{"Overlong", "ab\xc0\xaf", 2},
                      BadTextCase{"OverlongThreeBytes", "\xe0\x80\xaf", 0},
                      BadTextCase{"Surrogate", "0\xed\xa0\x80", 1},
                      BadTextCase{"PastTheLastCharacter", "\xf4\x90\x80\x80", 0},
                      BadTextCase{"NoLeadByte", "\xe9t\xe9", 0},
                      BadTextCase{"AfterGoodCharacters", "\u00e9\u20ac\xff", 5}),
    CaseName<BadTextCase>);

TEST(GoodUtf8Test, HasNoBadByte) {
    EXPECT_FALSE(LevelText::FirstBadByte(""));
    EXPECT_FALSE(LevelText::FirstBadByte("1,0\r\n\u00e9\u20ac\U0001F600\U0010FFFF"));
}

// Numbers keep to ASCII blanks around them, unlike the grids' Trim.
TEST(GridCharacterNumbers, ANumberStandsBetweenAsciiBlanksOnly) {
    EXPECT_EQ(LevelText::ParseInt(" 12\t\r\n"), 12);
    EXPECT_EQ(LevelText::ParseInt("\u00a012"), std::nullopt);
    EXPECT_EQ(LevelText::ParseInt("12\u3000"), std::nullopt);
}

class GridCharacterLoadTest : public test::LevelTest {};

// "é" on the bear grid takes one cell, so the bear after it stays on its cell.
TEST_F(GridCharacterLoadTest, NonAsciiCharacterDoesNotShiftTheLayer) {
    test::LevelFile file(1, 4);
    file.Screen("jelly_bear", {"\u00e90a0"});
    Load(file);
    EXPECT_EQ(model().bearTypes(), (Texts{"0", "0", "a", "0"}));
}

TEST_F(GridCharacterLoadTest, NoBreakSpaceAroundASectionIsTrimmed) {
    test::LevelFile file(1, 3);
    file.ScreenRaw("map", "\u00a0\r\n101\r\n\u00a0");
    Load(file);
    EXPECT_EQ(model().mapValue, (Ints{1, 0, 1}));
}

// A file that is not UTF-8 fails the load, naming the line of the bad byte.
TEST_F(GridCharacterLoadTest, BadUtf8IsALoadErrorNamingTheLine) {
    test::LevelFile file(2, 2);
    file.Screen("map", {"11", "1\xff"});  // [screen], [map], 11, then the bad line: line 4
    const Status status = TryLoad(file.Text());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("line 4:"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("not UTF-8"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("0xff"), std::string::npos) << status.error();
}

TEST_F(GridCharacterLoadTest, BadUtf8InTheHiddenLayerFileIsALoadError) {
    const Status status = TryLoad(test::LevelFile(1, 2).Text(), std::string("[hide]\r\n\xc3"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("the hidden layer file is not UTF-8"), std::string::npos)
        << status.error();
    EXPECT_NE(status.error().find("line 2"), std::string::npos) << status.error();
}

}  // namespace
}  // namespace crumble
