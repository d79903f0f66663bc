/*
 * Checks that a faulty level file fails the load with a message that says where the fault is and
 * why, and that the same message is logged once. Each case carries a function that builds the
 * level text, an optional hidden layer text, and the expected place and reason; one test body runs
 * them all. The builder starts from a valid 3 x 3 level and spoils one thing, so the load should
 * stop at that fault and not at another. Lines and characters in messages count from 1, cells,
 * rows and columns from 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelTestSupport.h"

namespace crumble {
namespace {

using test::CaseName;
using test::CharGrid;
using test::CommaGrid;
using test::Crlf;
using test::LevelFile;
using test::LevelTest;
using test::LogLines;
using test::PrintTo;
using test::Tagged;

struct ErrorCase {
    const char* name;
    // A function instead of finished text, so the level is built when its test runs and not while
    // the table is being set up.
    std::function<std::string()> file;
    // Text of the hidden layer file; empty braces in the table mean that the level has none.
    std::optional<std::string> hide;
    std::string where;  // as the message says it
    std::string why;    // a part of the reason
};

// GoogleTest finds this overload through the argument's namespace. Without it, a failing case
// would be shown as a dump of the object's bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelErrorTest : public LevelTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LevelErrorTest, FailsTheLoadSayingWhereAndWhy) {
    const ErrorCase& c = GetParam();
    // Has to exist before the load to catch what the load logs.
    LogLines log;
    // The 4 is the level number that the expected text below begins with.
    const Status status = TryLoad(c.file(), c.hide, 4);
    ASSERT_FALSE(status.ok());
    const std::string where = "level 4" + (c.where.empty() ? "" : ", " + c.where) + ": ";
    EXPECT_NE(status.error().find(where), std::string::npos) << status.error();
    EXPECT_NE(status.error().find(c.why), std::string::npos) << status.error();
    // Stops the test unless there is one line, since the next check reads errors[0].
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "LevelLoader: " + status.error());
}

// A 3 x 3 level with one section changed.
std::function<std::string()> With(std::function<void(LevelFile&)> change) {
    // The change is captured by copy because the returned function outlives this call and runs
    // later, inside the test.
    return [change] {
        LevelFile file(3, 3);
        change(file);
        return file.Text();
    };
}

// A hidden layer file whose symbol grid is fine and whose `key` grid is as given.
std::string HideWith(const std::string& key, const std::vector<std::string>& lines) {
    return Tagged("screen", Tagged("symbol", "\r\n" + Crlf(CommaGrid(3, 3, "*"))) +
                                Tagged(key, "\r\n" + Crlf(lines)));
}

// "2O" and "6OO" end in the letter O, so a number has to be valid to its last character. With no
// config at all, the message names row_count, the first key that is missed. The word time_total
// inside a note is enough to make that key required, although a config without the word loads. A
// target score may be left out, but a written 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Document, LevelErrorTest,
    ::testing::Values(ErrorCase{"NoScreen",
                                With([](LevelFile& f) { f.Remove("screen"); }),
                                {},
                                "",
                                "no [screen] section"},
                      ErrorCase{"NoMap",
                                With([](LevelFile& f) { f.Remove("map"); }),
                                {},
                                "section screen/map",
                                "no [map] grid"},
                      ErrorCase{"NoSymbol",
                                With([](LevelFile& f) { f.Remove("symbol"); }),
                                {},
                                "section screen/symbol",
                                "no [symbol] grid"},
                      ErrorCase{"NoTargetSection",
                                With([](LevelFile& f) { f.Remove("target"); }),
                                {},
                                "section target",
                                "no [target] section"},
                      ErrorCase{"ConfigKeyMissing",
                                With([](LevelFile& f) { f.Remove("color_count"); }),
                                {},
                                "section config/color_count",
                                "missing"},
                      ErrorCase{"NoConfigAtAll",
                                With([](LevelFile& f) { f.Remove("config"); }),
                                {},
                                "section config/row_count",
                                "missing"},
                      ErrorCase{"MovesNotAnInteger",
                                With([](LevelFile& f) { f.Config("moves_total", "2O"); }),
                                {},
                                "section config/moves_total",
                                "\"2O\" is not an integer"},
                      ErrorCase{"NegativeBoardSize",
                                With([](LevelFile& f) { f.Config("column_count", "-3"); }),
                                {},
                                "section config/column_count",
                                "not a board size"},
                      ErrorCase{"TimeTotalWordWithoutValue",
                                With([](LevelFile& f) { f.Config("note", "no time_total here"); }),
                                {},
                                "section config/time_total",
                                "missing"},
                      ErrorCase{"TargetScoreNotAnInteger",
                                With([](LevelFile& f) { f.Config("target_score", "6OO"); }),
                                {},
                                "section config/target_score",
                                "\"6OO\" is not an integer"},
                      ErrorCase{"TargetScoreZero",
                                With([](LevelFile& f) { f.Config("target_score", "0"); }),
                                {},
                                "section config/target_score",
                                "fills no score bar"},
                      ErrorCase{"EmptyMagicCharge",
                                With([](LevelFile& f) { f.Top("magic_charge_need", ""); }),
                                {},
                                "section magic_charge_need",
                                "\"\" is not an integer"},
                      ErrorCase{"TargetNotAnInteger",
                                With([](LevelFile& f) { f.Target("target_s0", "ten"); }),
                                {},
                                "section target/target_s0",
                                "\"ten\" is not an integer"},
                      ErrorCase{
                          "RatioNotAnInteger",
                          With([](LevelFile& f) { f.Top("radio", Tagged("radio_tool_2", "1.5")); }),
                          {},
                          "section radio/radio_tool_2",
                          "\"1.5\" is not an integer"}),
    CaseName<ErrorCase>);

// Grid errors name a line when the line itself cannot be read, and a cell when a readable value
// does not fit its place. Spawner rows run from 0 to 2 here, so "3,0" is one row too high. In
// "2,x" the bad character is the third, the comma included.
INSTANTIATE_TEST_SUITE_P(
    BoardAndPieces, LevelErrorTest,
    ::testing::Values(ErrorCase{"MapCellNotAnInteger",
                                With([](LevelFile& f) {
                                    // The good first line shows that the line number is really
                                    // counted.
                                    f.Screen("map", {"111", "1x1", "111"});
                                }),
                                {},
                                "section screen/map, line 2",
                                "column 1: \"x\" is not an integer"},
                      ErrorCase{"MapValueNeither0Nor1",
                                With([](LevelFile& f) {
                                    // 2 is a valid integer, so it passes the number check and has
                                    // to be caught by the range check.
                                    f.Screen("map", {"111", "111", "121"});
                                }),
                                {},
                                "section screen/map, line 3",
                                "map value 2"},
                      ErrorCase{"SpawnerTokenNotADigit",
                                With([](LevelFile& f) { f.ScreenRaw("new", "2,0 2,x"); }),
                                {},
                                "section screen/new",
                                "token \"2,x\": character 3 is 'x'"},
                      ErrorCase{"SpawnerTokenTooShort",
                                With([](LevelFile& f) { f.ScreenRaw("new", "2"); }),
                                {},
                                "section screen/new",
                                "too short"},
                      ErrorCase{"SpawnerOutsideTheBoard",
                                With([](LevelFile& f) { f.ScreenRaw("new", "3,0"); }),
                                {},
                                "section screen/new",
                                "row 3 (counted from the bottom) is outside the board"},
                      ErrorCase{
                          "TutorialPointNotADigit",
                          With([](LevelFile& f) { f.Top("help", Tagged("help_points", "1,a")); }),
                          {},
                          "section help/help_points",
                          "character 3 is 'a'"},
                      ErrorCase{"TutorialToolPointTooShort",
                                With([](LevelFile& f) {
                                    // The tool is named so that its point gets read; "1" then ends
                                    // before the column digit.
                                    f.Top("help", Tagged("helping_magic_gaming", "hammer") +
                                                      Tagged("helping_magic_gaming_points", "1"));
                                }),
                                {},
                                "section help/helping_magic_gaming_points",
                                "too short"},
                      ErrorCase{"SymbolRowTooShort",
                                With([](LevelFile& f) {
                                    f.Screen("symbol", {"*,*,*", "*,*", "*,*,*"});
                                }),
                                {},
                                "section screen/symbol, line 2",
                                "2 comma fields, the board has 3 columns"},
                      ErrorCase{"SymbolGridShorterThanTheBoard",
                                With([](LevelFile& f) {
                                    // Both rows have the right width, so the row check passes and
                                    // the total of 2 * 3 = 6 cells is what fails.
                                    f.Screen("symbol", {"*,*,*", "*,*,*"});
                                }),
                                {},
                                "section screen/symbol",
                                "covers 6 cells, the board has 9"},
                      ErrorCase{"StoneBeyondTheMap",
                                With([](LevelFile& f) {
                                    // Two map lines cover cells 0 to 5. The stone at 2 * 3 + 1 = 7
                                    // needs a map value to decide whether it stays, while the "*"
                                    // at cell 6 before it does not.
                                    f.Screen("map", {"111", "111"});
                                    f.Screen("symbol", {"*,*,*", "*,*,*", "*,A,*"});
                                }),
                                {},
                                "section screen/symbol, cell 7 (row 2, column 1)",
                                "beyond the map grid"},
                      ErrorCase{"CakeInTheTopRow",
                                With([](LevelFile& f) {
                                    // A cake reaches one row up from its anchor, and row 0 has
                                    // none above. Column 0 leaves room to the right, so the row
                                    // alone is at fault.
                                    f.Screen("symbol", {"G,*,*", "*,*,*", "*,*,*"});
                                }),
                                {},
                                "section screen/symbol, cell 0 (row 0, column 0)",
                                "top row"},
                      ErrorCase{"CakeInTheRightmostColumn",
                                With([](LevelFile& f) {
                                    // Row 1 leaves room above, but the cake would need column 3 to
                                    // the right of its anchor.
                                    f.Screen("symbol", {"*,*,*", "*,*,G", "*,*,*"});
                                }),
                                {},
                                "section screen/symbol, cell 5 (row 1, column 2)",
                                "rightmost column"},
                      ErrorCase{"MovableStoneOfSixLayers",
                                With([](LevelFile& f) {
                                    // The digit is in the middle of the board, at 1 * 3 + 1 = cell
                                    // 4, which is playable and free of cake. A stone on an
                                    // unsuitable cell would be skipped instead of failing.
                                    f.Screen("move_static_stone", {"000", "060", "000"});
                                }),
                                {},
                                "section screen/move_static_stone, cell 4 (row 1, column 1)",
                                "6 names no movable stone"},
                      ErrorCase{"EggWithSevenColours",
                                With([](LevelFile& f) {
                                    // The colour count of 7 is not refused where it is read. It
                                    // fails at the egg tool, which draws from the colours in play
                                    // and so needs a kind of egg for each of them.
                                    f.Config("color_count", "7");
                                    f.Screen("tool", {"0,0,0", "0,0,11", "0,0,0"});
                                }),
                                {},
                                "section screen/tool, cell 5 (row 1, column 2)",
                                "eggs have 1 to 6"},
                      ErrorCase{"ToolBeyondTheBoard",
                                With([](LevelFile& f) {
                                    // Tool fields run on over the rows, so the tenth is cell 9,
                                    // which is reported as row 9 / 3 = 3. It has to be a real tool
                                    // code, because a 0 past the board is let through.
                                    f.Screen("tool", {"0,0,0", "0,0,0", "0,0,0,5"});
                                }),
                                {},
                                "section screen/tool, cell 9 (row 3, column 0)",
                                "beyond the symbol grid"}),
    CaseName<ErrorCase>);

// Grids with one value per cell report the cell, while lists with one entry per line report the
// line. With three columns the highest valid column is 2, so the road to column 3 is just outside
// and the portal to column 5 well outside.
INSTANTIATE_TEST_SUITE_P(
    Layers, LevelErrorTest,
    ::testing::Values(ErrorCase{"RoadFieldNotAnInteger",
                                With([](LevelFile& f) {
                                    f.Screen("road", {"0,0,0,1", "1,a"});
                                }),
                                {},
                                "section screen/road, line 2",
                                "\"a\" is not an integer"},
                      ErrorCase{"RoadOffTheBoard",
                                With([](LevelFile& f) { f.Screen("road", {"0,0,0,3"}); }),
                                {},
                                "section screen/road, line 1",
                                "column 3 is outside the board"},
                      ErrorCase{"JellyStrengthThree",
                                With([](LevelFile& f) {
                                    // The two 0 digits before the 3 place it at 1 * 3 + 2 = cell
                                    // 5.
                                    f.Screen("jelly", {"000", "003", "000"});
                                }),
                                {},
                                "section screen/jelly, cell 5 (row 1, column 2)",
                                "jelly value 3"},
                      ErrorCase{"OilStrengthFive",
                                With([](LevelFile& f) {
                                    // The bad value is in the very first cell, so a check that
                                    // started at cell 1 would miss it.
                                    f.Screen("oil", {"500", "000", "000"});
                                }),
                                {},
                                "section screen/oil, cell 0 (row 0, column 0)",
                                "oil value 5"},
                      ErrorCase{"LockStrengthNine",
                                With([](LevelFile& f) {
                                    // The bad value is in the last cell, so the check has to run
                                    // to the end of the grid.
                                    f.Screen("lock", {"000", "000", "009"});
                                }),
                                {},
                                "section screen/lock, cell 8 (row 2, column 2)",
                                "lock value 9"},
                      ErrorCase{"PortalTooShort",
                                With([](LevelFile& f) {
                                    // The first portal is complete; the second lacks its fourth
                                    // number and must be reported under its own line.
                                    f.Screen("from", {"1,2,0,2", "1,2,0"});
                                }),
                                {},
                                "section screen/from, line 2",
                                "too short"},
                      ErrorCase{"PortalOffTheBoard",
                                With([](LevelFile& f) { f.Screen("from", {"1,2,0,5"}); }),
                                {},
                                "section screen/from, line 1",
                                "column 5 is outside the board"},
                      ErrorCase{"ExitNotADigit",
                                With([](LevelFile& f) {
                                    // The bad character opens the line and is reported as
                                    // character 1, not 0.
                                    f.Screen("exit", {"0,1", "x,1"});
                                }),
                                {},
                                "section screen/exit, line 2",
                                "character 1 is 'x'"},
                      ErrorCase{"BarNotADigit",
                                With([](LevelFile& f) {
                                    f.Screen("bar", {"// a wall", "1,1,1,-"});
                                }),
                                {},
                                "section screen/bar, line 2",
                                "character 7 is '-'"},
                      ErrorCase{"TimerRowBeyondTheBoard",
                                With([](LevelFile& f) {
                                    // Three lines fill the board; the fourth, which holds a
                                    // countdown, has no row to go to.
                                    f.Screen("timer", {"0,0,0,", "0,0,0,", "0,0,0,", "5,0,0,"});
                                }),
                                {},
                                "section screen/timer, line 4",
                                "more lines than the board has rows"},
                      ErrorCase{"TimerNotAnInteger",
                                With([](LevelFile& f) { f.Screen("timer", {"0,x,0,"}); }),
                                {},
                                "section screen/timer, line 1",
                                "column 1: the countdown \"x\" is not an integer"},
                      ErrorCase{"TimerEmptyField",
                                With([](LevelFile& f) {
                                    f.Screen("timer", {"0,0,0,", ",0,0,"});
                                }),
                                {},
                                "section screen/timer, line 2",
                                "the countdown \"\" is not an integer"}),
    CaseName<ErrorCase>);

// The hidden layer cases leave the main level unchanged, so the fault can come from the hidden
// text alone, and its place starts with "hide/". A single field is reported as "1 comma field,",
// without the plural.
INSTANTIATE_TEST_SUITE_P(
    BlockersAndHiddenLayer, LevelErrorTest,
    ::testing::Values(ErrorCase{"FactoryLetter",
                                With([](LevelFile& f) {
                                    // The letters 'z' and 'Z' mark a cell without a factory;
                                    // another letter is an error and is not skipped.
                                    f.Screen("factory_symbol", {"zzz", "zaz", "zzz"});
                                }),
                                {},
                                "section screen/factory_symbol, cell 4 (row 1, column 1)",
                                "'a' is neither a basket digit"},
                      ErrorCase{"FactoryBasketSix",
                                With([](LevelFile& f) {
                                    // One above the highest basket digit, in the last cell of the
                                    // grid.
                                    f.Screen("factory_symbol", {"zzz", "zzz", "zz6"});
                                }),
                                {},
                                "section screen/factory_symbol, cell 8 (row 2, column 2)",
                                "'6' is neither a basket digit 0 to 5"},
                      ErrorCase{"FactoryBeyondTheBoard",
                                With([](LevelFile& f) {
                                    // The extra line begins at cell 9. A factory ignores the map
                                    // value, so the message is about the symbol grid.
                                    f.Screen("factory_symbol", {"zzz", "zzz", "zzz", "1"});
                                }),
                                {},
                                "section screen/factory_symbol, cell 9 (row 3, column 0)",
                                "beyond the symbol grid"},
                      ErrorCase{"HardStoneSign",
                                With([](LevelFile& f) {
                                    // A letter in this grid is skipped, but a sign such as '+'
                                    // fails the load.
                                    f.Screen("hardstone", {"000", "0+0", "000"});
                                }),
                                {},
                                "section screen/hardstone, cell 4 (row 1, column 1)",
                                "'+' is not a layer count"},
                      ErrorCase{"FireflyBeyondTheMap",
                                With([](LevelFile& f) {
                                    // A firefly box depends on the map value of its cell, so
                                    // running past the end is reported against the map grid,
                                    // unlike a factory.
                                    f.Screen("firefly", {"000", "000", "000", "2"});
                                }),
                                {},
                                "section screen/firefly, cell 9 (row 3, column 0)",
                                "beyond the map grid"},
                      ErrorCase{"MovingOilBeyondTheBoard",
                                With([](LevelFile& f) {
                                    // The last line has four digits instead of three. Digits run
                                    // on from row to row, so the fourth is cell 9 and is reported
                                    // as row 3, column 0, although it is written on the third
                                    // line.
                                    f.Screen("moveoil", {"000", "000", "0001"});
                                }),
                                {},
                                "section screen/moveoil, cell 9 (row 3, column 0)",
                                "beyond the symbol grid"},
                      ErrorCase{"HiddenSymbolRowTooShort", With([](LevelFile&) {}),
                                Tagged("screen", Tagged("symbol", "\r\n*,*,*\r\n*,*\r\n*,*,*\r\n")),
                                "section hide/screen/symbol, line 2", "2 comma fields"},
                      ErrorCase{"HiddenToolRowTooShort", With([](LevelFile&) {}),
                                HideWith("tool", {"0,0,0", "0,0,0", "0"}),
                                "section hide/screen/tool, line 3", "1 comma field,"},
                      ErrorCase{"HiddenMovableStoneOfSevenLayers", With([](LevelFile&) {}),
                                HideWith("move_static_stone", {"000", "000", "700"}),
                                "section hide/screen/move_static_stone, cell 6 (row 2, column 0)",
                                "7 names no movable stone"}),
    CaseName<ErrorCase>);

}  // namespace
}  // namespace crumble
