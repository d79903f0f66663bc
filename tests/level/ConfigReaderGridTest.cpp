/*
 * Checks how each ConfigReader grid parser turns the text of a section into cells. Every parser
 * has a table of GridCase rows run through one parameterized test, which passes in the text, plus
 * the board size where the parser takes one, and compares the whole result. The tables differ
 * mainly in what ends a line, what separates cells and what happens to lines that do not fit the
 * board. In all of them an absent text gives an absent result. Rows too short for the board throw
 * LevelLoadError, so plain tests catch that and look at the line it reports.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/ConfigReader.h"
#include "level/LevelLoadError.h"

namespace crumble {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;
using Rows = std::vector<Texts>;

// T is the parser's result without its optional: a flat list of numbers or texts, or a list of
// rows. Cases for parsers that take no board size leave rows and columns at 0, and those values
// are never passed on.
template <class T>
struct GridCase {
    const char* name;
    std::optional<std::string> text;
    int rows;
    int columns;
    // An empty optional means the parser gave no grid at all, which is not the same as a grid with
    // no cells.
    std::optional<T> expected;
};

using test::CaseName;
using test::PrintTo;

// --- ParseMatrix: one integer per character ---------------------------------------------

class ParseMatrixTest : public ::testing::TestWithParam<GridCase<Ints>> {};

TEST_P(ParseMatrixTest, CountsEveryCharacter) {
    EXPECT_EQ(ConfigReader::ParseMatrix(GetParam().text), GetParam().expected);
}

// The text is trimmed first, then only blanks, CR LF pairs and the bracket are skipped; other
// non-digits count as 0. So "1\t+-.2" has six cells, four of them zeros. Text of blanks alone
// trims down to an empty list, while text that was empty from the start gives no list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMatrixTest,
    ::testing::Values(
        GridCase<Ints>{"BlanksSkippedLettersZero", "1 0 2\r\n0 x 1", 0, 0, Ints{1, 0, 2, 0, 0, 1}},
        GridCase<Ints>{"TrimmedAndRowsRunTogether", "\r\n12\r\n34\r\n", 0, 0, Ints{1, 2, 3, 4}},
        GridCase<Ints>{"BracketSkipped", "1]2", 0, 0, Ints{1, 2}},
        GridCase<Ints>{"TabSignAndPointCountZero", "1\t+-.2", 0, 0, Ints{1, 0, 0, 0, 0, 2}},
        // A file saved with LF alone: every line end becomes an extra cell.
        GridCase<Ints>{"LfOnlyLineEndIsACell", "12\n34", 0, 0, Ints{1, 2, 0, 3, 4}},
        GridCase<Ints>{"BlanksOnlyGiveAnEmptyList", "  \r\n ", 0, 0, Ints{}},
        GridCase<Ints>{"Empty", "", 0, 0, std::nullopt},
        GridCase<Ints>{"Absent", std::nullopt, 0, 0, std::nullopt}),
    CaseName<GridCase<Ints>>);

// --- ParseIntMatrix: a digit grid fitted to the board from the bottom ----------------------

class ParseIntMatrixTest : public ::testing::TestWithParam<GridCase<Ints>> {};

TEST_P(ParseIntMatrixTest, FitsTheGridToTheBoard) {
    const auto& c = GetParam();
    EXPECT_EQ(ConfigReader::ParseIntMatrix(c.text, c.rows, c.columns), c.expected);
}

// Lines are matched to the board from the last one up, and each is cut or filled with 0 on the
// right. "12\r\n34" on a 3 by 3 board becomes 000, 120, 340; on a single row only 34 is left.
// Unlike in ParseMatrix, a blank holds a cell here, so columns stay aligned.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntMatrixTest,
    ::testing::Values(
        GridCase<Ints>{"MissingLinesAddedAtTheTop", "12\r\n34", 3, 3,
                       Ints{0, 0, 0, 1, 2, 0, 3, 4, 0}},
        GridCase<Ints>{"SurplusLinesLostAtTheTop", "12\r\n34", 1, 2, Ints{3, 4}},
        GridCase<Ints>{"BlankIsACellOfZero", "1 2", 1, 3, Ints{1, 0, 2}},
        GridCase<Ints>{"LongLineCut", "1234", 1, 2, Ints{1, 2}},
        GridCase<Ints>{"EmptyLineIsARowOfZeros", "12\r\n\r\n34", 3, 2, Ints{1, 2, 0, 0, 3, 4}},
        GridCase<Ints>{"LfOnlySplitsLinesAlike", "12\n34", 2, 2, Ints{1, 2, 3, 4}},
        // A lone CR is no line end: the two rows are one line, the top row is filled in.
        GridCase<Ints>{"CrOnlyIsOneLine", "12\r34", 2, 2, Ints{0, 0, 1, 2}},
        GridCase<Ints>{"Absent", std::nullopt, 2, 2, std::nullopt}),
    CaseName<GridCase<Ints>>);

// --- ParseMatrixString: one-character cells -------------------------------------------------

class ParseMatrixStringTest : public ::testing::TestWithParam<GridCase<Texts>> {};

TEST_P(ParseMatrixStringTest, SplitsIntoCharacters) {
    EXPECT_EQ(ConfigReader::ParseMatrixString(GetParam().text), GetParam().expected);
}

// Commas, blanks, tabs and CR LF pairs only separate, so "12,3" is three cells. A lone LF is not
// among them and stays as a cell, giving five cells where the CR LF form gives four.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMatrixStringTest,
    ::testing::Values(
        GridCase<Texts>{"CommaRows", "a,b,\r\nc,d,", 0, 0, Texts{"a", "b", "c", "d"}},
        GridCase<Texts>{"BlanksAndTabsSeparate", "a b\tc", 0, 0, Texts{"a", "b", "c"}},
        GridCase<Texts>{"EveryCharacterACell", "12,3", 0, 0, Texts{"1", "2", "3"}},
        GridCase<Texts>{"LfOnlyLineEndIsACell", "a,b\nc,d", 0, 0, Texts{"a", "b", "\n", "c", "d"}},
        GridCase<Texts>{"Absent", std::nullopt, 0, 0, std::nullopt}),
    CaseName<GridCase<Texts>>);

// --- ParseMatrixStringV2: comma fields over all rows ------------------------------------------

class ParseMatrixStringV2Test : public ::testing::TestWithParam<GridCase<Texts>> {};

TEST_P(ParseMatrixStringV2Test, KeepsEveryField) {
    EXPECT_EQ(ConfigReader::ParseMatrixStringV2(GetParam().text), GetParam().expected);
}

// Nothing is dropped between commas, so "1,2," counts as three fields and each row with a trailing
// comma moves the later cells on by one. Only the outer ends of the text are trimmed: " 1, 2"
// loses its first blank but the second field keeps its own. With LF alone, the end of one row and
// the start of the next merge into "2\n3".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMatrixStringV2Test,
    ::testing::Values(
        GridCase<Texts>{"TrailingCommaAddsAnEmptyField", "1,2,\r\n3,4,", 0, 0,
                        Texts{"1", "2", "", "3", "4", ""}},
        GridCase<Texts>{"RowsWithoutTrailingComma", "1,2\r\n3,4", 0, 0, Texts{"1", "2", "3", "4"}},
        GridCase<Texts>{"BlanksKept", " 1, 2", 0, 0, Texts{"1", " 2"}},
        GridCase<Texts>{"LfOnlyJoinsTwoCells", "1,2\n3,4", 0, 0, Texts{"1", "2\n3", "4"}},
        GridCase<Texts>{"Absent", std::nullopt, 0, 0, std::nullopt}),
    CaseName<GridCase<Texts>>);

// --- ParseMatrixString with rows and columns: comma rows fitted to the board
// -----------------------

class ParseMatrixStringFittedTest : public ::testing::TestWithParam<GridCase<Texts>> {};

TEST_P(ParseMatrixStringFittedTest, KeepsTheFirstFieldsOfTheLastRows) {
    const auto& c = GetParam();
    EXPECT_EQ(ConfigReader::ParseMatrixString(c.text, c.rows, c.columns), c.expected);
}

// Fields past the column count are cut, which is why the empty one after a trailing comma does no
// harm here. Missing lines are not made up: "a,b" for three rows gives two cells, not six, so the
// result can be shorter than rows times columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMatrixStringFittedTest,
    ::testing::Values(
        GridCase<Texts>{"TrailingCommaHarmless", "a,b,\r\nc,d,", 2, 2, Texts{"a", "b", "c", "d"}},
        GridCase<Texts>{"SurplusLinesLostAtTheTop", "a,b,\r\nc,d,", 1, 2, Texts{"c", "d"}},
        GridCase<Texts>{"MissingLinesNotFilled", "a,b", 3, 2, Texts{"a", "b"}},
        GridCase<Texts>{"FieldsAsWritten", "x, y,z", 1, 2, Texts{"x", " y"}},
        GridCase<Texts>{"MultiCharacterField", "12,*", 1, 2, Texts{"12", "*"}},
        GridCase<Texts>{"LfOnlySplitsLinesAlike", "a,b\nc,d", 2, 2, Texts{"a", "b", "c", "d"}},
        GridCase<Texts>{"Absent", std::nullopt, 2, 2, std::nullopt}),
    CaseName<GridCase<Texts>>);

// A row with too few fields is refused, not filled with a default cell as ParseIntMatrix does.
TEST(ParseMatrixStringFittedTest, ShortRowIsAnErrorNamingItsLine) {
    try {
        ConfigReader::ParseMatrixString("a,b\r\nc\r\nd,e", 3, 2);
        // Without this the test would pass when nothing is thrown, as the checks stand only in the
        // handler.
        FAIL() << "a short row was accepted";
    } catch (const LevelLoadError& error) {
        EXPECT_EQ(error.line(), 2);
        // The comma after "field" also pins the singular wording for a count of one.
        EXPECT_NE(error.why().find("1 comma field,"), std::string::npos) << error.what();
    }
}

TEST(ParseMatrixStringFittedTest, LinesCountFromTheFirstWrittenOneWhenTopLinesAreDropped) {
    try {
        ConfigReader::ParseMatrixString("\r\nx,y\r\na,b\r\nc", 2, 2);  // "x,y" is dropped
        FAIL() << "a short row was accepted";
    } catch (const LevelLoadError& error) {
        EXPECT_EQ(error.line(), 3);
    }
}

// --- ParseMatrixStringV3: one row per line, comma rows or character rows
// ------------------------------

class ParseMatrixStringV3Test : public ::testing::TestWithParam<GridCase<Rows>> {};

TEST_P(ParseMatrixStringV3Test, ReadsEachLineAsARow) {
    const auto& c = GetParam();
    // Only the width is passed; the number of rows follows from the lines in the text.
    EXPECT_EQ(ConfigReader::ParseMatrixStringV3(c.text, c.columns), c.expected);
}

// A comma in a line makes it a comma row, where a cell counts only if a comma follows it: "1,0,1"
// yields 1 and 0, and the third cell is filled with "0". A line without commas gives one cell per
// character, cut or filled to the width. The choice is made line by line, so both kinds can stand
// in one text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMatrixStringV3Test,
    ::testing::Values(
        GridCase<Rows>{"CommaRowEndingInComma", "1,0,1,", 0, 3, Rows{{"1", "0", "1"}}},
        GridCase<Rows>{"TextAfterLastCommaDropped", "1,0,1", 0, 3, Rows{{"1", "0", "0"}}},
        GridCase<Rows>{"CharacterRow", "101", 0, 3, Rows{{"1", "0", "1"}}},
        GridCase<Rows>{"ShortCharacterRowFilled", "1", 0, 3, Rows{{"1", "0", "0"}}},
        GridCase<Rows>{"LongCharacterRowCut", "10111", 0, 3, Rows{{"1", "0", "1"}}},
        GridCase<Rows>{"RowsNeitherCutNorFilled", "101\r\n1,1,1,\r\n000", 0, 3,
                       Rows{{"1", "0", "1"}, {"1", "1", "1"}, {"0", "0", "0"}}},
        GridCase<Rows>{"LfOnlySplitsLinesAlike", "101\n010", 0, 3,
                       Rows{{"1", "0", "1"}, {"0", "1", "0"}}},
        GridCase<Rows>{"Absent", std::nullopt, 0, 3, std::nullopt}),
    CaseName<GridCase<Rows>>);

TEST(ParseMatrixIntV3Test, ReadsEveryLineByTheCommaRule) {
    // "101" has no comma, so all of it is text after the last comma and is dropped, leaving a row
    // of zeros; ParseMatrixStringV3 would read 1, 0, 1. The cells are still strings.
    EXPECT_EQ(ConfigReader::ParseMatrixIntV3("1,0,1,\r\n101", 3),
              (Rows{{"1", "0", "1"}, {"0", "0", "0"}}));
    EXPECT_EQ(ConfigReader::ParseMatrixIntV3("", 3), std::nullopt);
}

}  // namespace
}  // namespace crumble
