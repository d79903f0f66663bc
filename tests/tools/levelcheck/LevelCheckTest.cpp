/*
 * Checks level texts in memory, without a folder. Small builder functions make levels that use one
 * feature correctly; the first suite expects no error from them, and the second breaks one thing
 * in such a level and expects errors of one category. A broken case changes the description before
 * it is written, the text after it is written, or is already broken by its builder. Since errors
 * of another category fail the test, a case has to keep the rest of its level in order.
 */
#include <gtest/gtest.h>

#include "CheckFixture.h"

namespace crumble {
namespace {

// With several instantiations of one suite the prefix tells them apart, as in
// "Grids/LevelCheckFlags.ReportsTheProblemAndNothingElse/MapRowShort".
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

using test::GoodLevel;
using test::Hole;
using test::Put;
using test::PutPiece;
using test::Replace;
using Tool = LevelDescription::Tool;

// --- small levels that use one feature the right way ------------------------------------

// Blues at (3, 0), (3, 1) and (4, 2), a green at (3, 2): swapping the last
// two lines up three blues. The four cells are lifted.
LevelDescription SwapLesson() {
    // Before the swap row 3 reads blue, blue, green, so no line stands on the board at the start;
    // after it the blue from (4, 2) completes columns 0 to 2. All four pieces have a fixed colour,
    // because a lesson that relies on a random one is an error.
    LevelDescription level = GoodLevel();
    PutPiece(level, {3, 0}, ItemType::Cookie1);
    PutPiece(level, {3, 1}, ItemType::Cookie1);
    PutPiece(level, {3, 2}, ItemType::Cookie2);
    PutPiece(level, {4, 2}, ItemType::Cookie1);
    LevelDescription::Tutorial help;
    help.image = "help_swap.png";
    // The first element names its type so that the list's type can be deduced; the others can then
    // be plain braces. The lesson's own layer is empty here, and the first Put sizes it to the
    // level's board.
    for (const GridPoint cell : {GridPoint{3, 0}, {3, 1}, {3, 2}, {4, 2}})
        Put(level, help.screen, cell, 1);
    help.points = {{3, 2}, {4, 2}};
    level.tutorial = help;
    return level;
}

// A tool lesson names the tool and the cell to use it on, and needs no swap points or lifted
// cells. Whether it passes depends on the level number given to the checker: 7 is accepted for the
// hammer, 6 is not.
LevelDescription HammerLesson() {
    LevelDescription level = GoodLevel();
    LevelDescription::Tutorial help;
    help.image = "help_hammer.png";
    help.magic = "hammer";
    help.magicPoint = GridPoint{2, 2};
    level.tutorial = help;
    return level;
}

// All four cells of the 2 x 2 block carry the cake piece. The cake cases below take this block and
// spoil one of its cells.
LevelDescription WithCake() {
    LevelDescription level = GoodLevel();
    for (const GridPoint cell : {GridPoint{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        PutPiece(level, cell, ItemType::Cake);
    return level;
}

// A two-cell bear under jelly, counted beside the blues.
LevelDescription WithBear() {
    // The bear is marked at (5, 0) and lies over (5, 0) and (5, 1), so both cells need jelly.
    LevelDescription level = GoodLevel();
    Put(level, level.jelly, {5, 0}, JellyType::Jelly1);
    Put(level, level.jelly, {5, 1}, JellyType::Jelly1);
    // The blank mark of this layer is the character '0', so the layer is filled by hand; Put would
    // fill it with the type's zero value.
    level.bears.assign(36, '0');
    level.bears[static_cast<std::size_t>(level.Index({5, 0}))] = 'a';
    // This flag is what counts as the bear target: the same level without it is reported as having
    // bears without a target.
    level.cleanJelly = true;
    return level;
}

// The cat stands in the top row of a column with no holes or bars, and its target is added to the
// blue one. No exits are set, which the checker accepts for this level.
LevelDescription WithCat() {
    LevelDescription level = GoodLevel();
    PutPiece(level, {0, 2}, ItemType::Cat1);
    level.targets.push_back({GameTargetType::Cat, 1, 2});
    return level;
}

LevelDescription WithTimeBomb(int countdown) {
    LevelDescription level = GoodLevel();
    // The bomb gets a fixed colour because a time bomb on a random piece is an error of its own.
    // With 20 moves a countdown of 19 passes and one of 20 does not.
    PutPiece(level, {2, 2}, ItemType::Cookie2);
    Put(level, level.timers, {2, 2}, countdown);
    return level;
}

// Row 2 has no cells; portals carry the pieces over it.
LevelDescription Gap(bool portals) {
    // The holes cut the board into rows 0 to 1 and rows 3 to 5. Each portal leads from the last
    // cell above the gap to the first one below it in the same column; without portals the lower
    // part gets no pieces.
    LevelDescription level = GoodLevel();
    for (int j = 0; j < 6; ++j) Hole(level, {2, j});
    if (portals) {
        for (int j = 0; j < 6; ++j) level.portals.push_back({{1, j}, {3, j}});
    }
    return level;
}

// Bars between rows 2 and 3 over columns `first` to `last`.
LevelDescription Wall(int first, int last) {
    // Both ends are included. With columns 2 to 3 barred, each cell below the wall is one column
    // away from an open one, and the level passes. With columns 1 to 4 barred, (3, 2) is two
    // columns away from the open column 0 and is reported as out of reach.
    LevelDescription level = GoodLevel();
    for (int j = first; j <= last; ++j) level.bars.push_back({{2, j}, {3, j}});
    return level;
}

// The hidden layers cover the whole board, with no piece anywhere but under the stone at (2, 2).
// The tool and the piece are chosen by the caller because the colour rules look at the two
// together: a bomb of a fixed colour passes, a fish of a random piece does not.
LevelDescription HiddenUnderStone(Tool tool, ItemType piece) {
    LevelDescription level = GoodLevel();
    PutPiece(level, {2, 2}, ItemType::Stone1Layer);
    LevelDescription::Hidden hidden;
    hidden.pieces.assign(36, LevelDescription::Piece{ItemType::None});
    hidden.pieces[static_cast<std::size_t>(level.Index({2, 2}))] = LevelDescription::Piece{piece};
    Put(level, hidden.tools, {2, 2}, tool);
    level.hidden = hidden;
    return level;
}

// --- levels that pass -----------------------------------------------------------------------

struct GoodCase {
    const char* name;
    // A plain function pointer, which a lambda without captures also converts to; builders that
    // take arguments are wrapped in such lambdas.
    LevelDescription (*make)();
    int number;
};

// The App is a member, so it is built before each case runs and lives until that case ends.
class LevelCheckPasses : public ::testing::TestWithParam<GoodCase> {
protected:
    App app_;
};

// The level is built inside the test, so a failure to write it is reported under its own case.
// Warnings do not count against the level.
TEST_P(LevelCheckPasses, FindsNoError) {
    const LevelTexts texts = test::Written(GetParam().make());
    const auto problems =
        LevelChecker::CheckTexts("level", GetParam().number, texts.screen, texts.hide);
    EXPECT_TRUE(test::Errors(problems).empty()) << test::Lines(problems);
}

// Several cases sit right at the edge of a rule and have a broken partner below: level 7 against 6
// for the hammer, a countdown of 19 against 20, a wall of two cells against four, and a gap with
// portals against one without.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckPasses,
    ::testing::Values(GoodCase{"Plain", &GoodLevel, 3}, GoodCase{"SwapLesson", &SwapLesson, 1},
                      GoodCase{"HammerLessonFromLevel7", &HammerLesson, 7},
                      GoodCase{"Cake", &WithCake, 3}, GoodCase{"BearUnderJelly", &WithBear, 3},
                      GoodCase{"CatFallsToTheBottomRow", &WithCat, 3},
                      GoodCase{"TimeBombBelowTheMoves", [] { return WithTimeBomb(19); }, 3},
                      GoodCase{"PortalsAcrossAGap", [] { return Gap(true); }, 3},
                      GoodCase{"WallTwoCellsWide", [] { return Wall(2, 3); }, 3},
                      GoodCase{"HiddenBombOfAFixedColour",
                               [] { return HiddenUnderStone(Tool::Bomb, ItemType::Cookie2); }, 3}),
    CaseName<GoodCase>);

// --- one broken level per check ---------------------------------------------------------------

struct BrokenCase {
    // Describes one broken level: how to build it, how to break it, and which error to expect. The
    // place and the message are matched as parts of the reported strings, so a case gives just the
    // words that matter to it.
    const char* name;
    LevelDescription (*base)();
    // Works on the description, so LevelWriter still has to accept the result.
    void (*change)(LevelDescription&);       // may be null
    // Works on the written screen text, for damage such as a short row or a wrong line end. The
    // hidden layer's text is not passed in.
    void (*spoilText)(std::string& screen);  // may be null
    const char* category;
    const char* where;    // a part of the problem's place
    const char* message;  // a part of its message
    // The level number matters to the tool lessons, so the tutorial cases set their own and the
    // rest keep this one.
    int number = 3;
};

class LevelCheckFlags : public ::testing::TestWithParam<BrokenCase> {
protected:
    App app_;
};

// The problem is found, and no other check complains about the same level.
TEST_P(LevelCheckFlags, ReportsTheProblemAndNothingElse) {
    // The order is fixed: the description is changed first, then written, and the text is spoiled
    // last, since writing would produce fresh text.
    const BrokenCase& c = GetParam();
    LevelDescription level = c.base();
    if (c.change) c.change(level);
    LevelTexts texts = test::Written(level);
    if (c.spoilText) c.spoilText(texts.screen);
    const auto errors =
        test::Errors(LevelChecker::CheckTexts("level_x", c.number, texts.screen, texts.hide));
    // One matching error is enough, as a single change can cause several. A gap without portals,
    // for example, cuts off more than the one cell named in its case.
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const LevelProblem& p) {
        return p.category == c.category && p.where.find(c.where) != std::string::npos &&
               p.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << test::Lines(errors);
    // Further errors are accepted as long as they have the expected category and file; one from
    // another check means the case breaks more than it should.
    for (const LevelProblem& problem : errors) {
        EXPECT_EQ(problem.category, c.category) << problem.Line();
        EXPECT_EQ(problem.file, "level_x");
    }
}

// The base pointer takes no arguments, so the countdown is fixed here for the cases that then
// cover the bomb with a stone or remove its cell.
LevelDescription TimeBomb5() {
    return WithTimeBomb(5);
}

using Level = LevelDescription&;

// Damages the layout of the text, which the writer would produce correctly, so these cases spoil
// the written screen. Lines inside a section are counted from 1, while the rows and columns of
// cells count from 0.
INSTANTIATE_TEST_SUITE_P(
    Grids, LevelCheckFlags,
    ::testing::Values(
        BrokenCase{"MapRowShort", &GoodLevel, nullptr,
                   [](std::string& text) {
                       Replace(text, "111111\r\n111111\r\n", "111111\r\n11111\r\n", "[map]");
                   },
                   "grid", "screen/map line 2", "5 cells, the board has 6 columns"},
        // Counted in characters: "\u00e9" is one cell, not two.
        BrokenCase{"NonAsciiCharacterIsOneCell", &GoodLevel,
                   [](Level l) {
                       // Jelly in the last row makes the writer put out a jelly section, while its
                       // first row stays all zeros for the replacement to find.
                       Put(l, l.jelly, {5, 0}, JellyType::Jelly1);
                   },
                   [](std::string& text) {
                       // Six zeros and one accented letter make 7 cells, although the row takes 8
                       // bytes in UTF-8.
                       Replace(text, "[jelly]\r\n000000\r\n", "[jelly]\r\n00000\u00e90\r\n");
                   },
                   "grid", "screen/jelly line 1", "7 cells, the board has 6 columns"},
        BrokenCase{"JellyLineMissing", &GoodLevel,
                   [](Level l) {
                       // Here a whole row is removed with its line end, which leaves five complete
                       // rows: the line count is wrong and not the length of a row.
                       Put(l, l.jelly, {5, 0}, JellyType::Jelly1);
                   },
                   [](std::string& text) { Replace(text, "[jelly]\r\n000000\r\n", "[jelly]\r\n"); },
                   "grid", "screen/jelly", "5 lines, the board has 6 rows"},
        BrokenCase{"ToolRowEndsWithComma", &GoodLevel,
                   [](Level l) {
                       // The tool stands in row 4, so the first tool row is all zeros and can be
                       // matched as plain text.
                       Put(l, l.tools, {4, 0}, Tool::Rainbow);
                   },
                   [](std::string& text) {
                       // Tool rows end without a comma and timer rows end with one. This case and
                       // the next give each section the ending of the other.
                       Replace(text, "0,0,0,0,0,0\r\n", "0,0,0,0,0,0,\r\n", "[tool]");
                   },
                   "grid", "screen/tool line 1", "ends with a comma"},
        BrokenCase{"TimerRowWithoutTrailingComma", [] { return WithTimeBomb(5); }, nullptr,
                   [](std::string& text) {
                       Replace(text, "0,0,0,0,0,0,\r\n", "0,0,0,0,0,0\r\n", "[timer]");
                   },
                   "grid", "screen/timer line 1", "must end with a comma"},
        BrokenCase{"LoneLineFeed", &GoodLevel, nullptr,
                   [](std::string& text) {
                       // Drops the carriage return from one line; the rest of the text keeps CR
                       // LF.
                       Replace(text, "[row_count]6[row_count]\r\n", "[row_count]6[row_count]\n");
                   },
                   "text", "line ", "a lone LF"}),
    CaseName<BrokenCase>);

// Covers values that belong to the level as a whole: a missing key, no target, no moves, and a
// text that cannot be loaded.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelCheckFlags,
    ::testing::Values(BrokenCase{"MagicChargeMissing", &GoodLevel, nullptr,
                                 [](std::string& text) {
                                     // The line goes together with its line end, so the key is
                                     // absent and no empty line is left in its place.
                                     Replace(text, "[magic_charge_need]200[magic_charge_need]\r\n",
                                             "");
                                 },
                                 "rules", "magic_charge_need", "not written"},
                      BrokenCase{"NoTarget", &GoodLevel, [](Level l) { l.targets.clear(); },
                                 nullptr, "rules", "target", "no target"},
                      BrokenCase{"NoMoves", &GoodLevel, [](Level l) { l.moves = 0; }, nullptr,
                                 "rules", "moves_total", "0 moves"},
                      BrokenCase{"LoadFails", &GoodLevel, nullptr,
                                 [](std::string& text) {
                                     // Only the opening tag and the value are matched, which
                                     // leaves the closing tag as it was. The value is then the one
                                     // thing that stops the level from loading.
                                     Replace(text, "[row_count]6[", "[row_count]six[");
                                 },
                                 "load", "", "\"six\" is not an integer"}),
    CaseName<BrokenCase>);

// The good level plays four colours, numbered from 1, so colours 5 and 6 are out of play. The
// cases bring such a colour in directly, or through a tool or bomb placed on a random piece.
INSTANTIATE_TEST_SUITE_P(
    Colours, LevelCheckFlags,
    ::testing::Values(
        BrokenCase{"FixedPieceOutOfPlay", &GoodLevel,
                   [](Level l) {
                       PutPiece(l, {1, 1}, ItemType::Cookie6);
                   },
                   nullptr, "colour", "cell (row 1, column 1)", "colour 6 is not in play"},
        BrokenCase{"LineBreakerOfARandomPiece", &GoodLevel,
                   [](Level l) {
                       // The piece below stays random, and a line breaker made from it may get
                       // colour 5 or 6, which this level does not play.
                       Put(l, l.tools, {1, 1}, Tool::RowBreaker);
                   },
                   nullptr, "colour", "cell (row 1, column 1)", "any of the six colours"},
        BrokenCase{"BombOfARandomPieceIsColour4", &GoodLevel,
                   [](Level l) {
                       // A bomb on a random piece becomes colour 4, which is in play with four
                       // colours. Lowering the count to three is what makes it an error.
                       l.colorCount = 3;
                       Put(l, l.tools, {1, 1}, Tool::Bomb);
                   },
                   nullptr, "colour", "cell (row 1, column 1)", "colour-4 bomb"},
        BrokenCase{"FactoryBasket", &GoodLevel,
                   [](Level l) {
                       Put(l, l.factories, {2, 2}, 5);
                   },
                   nullptr, "colour", "cell (row 2, column 2)", "basket colour 5"},
        BrokenCase{"TimeBombOnARandomPiece", &GoodLevel,
                   [](Level l) {
                       // The countdown of 10 is well below the 20 moves, so the random piece is
                       // the one thing wrong with this bomb.
                       Put(l, l.timers, {2, 2}, 10);
                   },
                   nullptr, "colour", "cell (row 2, column 2)", "time bomb on a random piece"},
        BrokenCase{"CookieTarget", &GoodLevel,
                   [](Level l) {
                       l.targets = {{GameTargetType::Cookie, 5, 10}};
                   },
                   nullptr, "colour", "target", "colour 5 is not in play"},
        BrokenCase{"ColourRatio", &GoodLevel, [](Level l) { l.ratios["radio_color_4"] = 10; },
                   nullptr, "colour", "radio/radio_color_4", "ignores this ratio"},
        BrokenCase{"HiddenFishOfARandomPiece",
                   [] { return HiddenUnderStone(Tool::Fish, ItemType::CookieRandom); }, nullptr,
                   nullptr, "colour", "cell (row 2, column 2)",
                   "hidden piece is made from a random"},
        BrokenCase{"HiddenPieceOutOfPlay",
                   [] { return HiddenUnderStone(Tool::None, ItemType::Cookie5); }, nullptr, nullptr,
                   "colour", "cell (row 2, column 2)", "colour 5 is not in play"}),
    CaseName<BrokenCase>);

// Three neighbours of one fixed colour would already be a line when the level starts. The error
// names the first and the last cell of the line.
INSTANTIATE_TEST_SUITE_P(
    FixedLines, LevelCheckFlags,
    ::testing::Values(BrokenCase{"Row", &GoodLevel,
                                 [](Level l) {
                                     for (int j = 1; j <= 3; ++j)
                                         PutPiece(l, {2, j}, ItemType::Cookie1);
                                 },
                                 nullptr, "fixed-line",
                                 "cell (row 2, column 1) to cell (row 2, column 3)",
                                 "fixed colour 1"},
                      BrokenCase{"ColumnOfTimeBombAndBreakers", &GoodLevel,
                                 [](Level l) {
                                     // Rows 1 to 3 of column 4 become green. The fixed colour also
                                     // keeps the bomb and the breaker below from raising colour
                                     // errors, which would fail the test.
                                     for (int i = 1; i <= 3; ++i)
                                         PutPiece(l, {i, 4}, ItemType::Cookie2);
                                     // A bomb and a line breaker keep the colour of the piece they
                                     // are placed on, so the three cells still count as one line.
                                     Put(l, l.timers, {1, 4}, 9);
                                     Put(l, l.tools, {3, 4}, Tool::RowBreaker);
                                 },
                                 nullptr, "fixed-line",
                                 "cell (row 1, column 4) to cell (row 3, column 4)",
                                 "fixed colour 2"}),
    CaseName<BrokenCase>);

// Pieces enter at spawners and move on by falling or through portals, so a cell that neither can
// reach is an error. Misplaced spawners, bars and portals are reported in the same category.
INSTANTIATE_TEST_SUITE_P(
    Reach, LevelCheckFlags,
    ::testing::Values(
        BrokenCase{"WallFourCellsWide", [] { return Wall(1, 4); }, nullptr, nullptr, "reach",
                   "cell (row 3, column 2)", "no fall or portal from a spawner"},
        BrokenCase{"GapWithoutPortals", [] { return Gap(false); }, nullptr, nullptr, "reach",
                   "cell (row 3, column 0)", "no fall or portal from a spawner"},
        BrokenCase{"SpawnerOnAHole", &GoodLevel,
                   [](Level l) {
                       // The cell is removed first and then named as a spawner, so the spawner has
                       // no cell to stand on.
                       Hole(l, {0, 0});
                       l.spawners = {{0, 0}};
                   },
                   nullptr, "reach", "cell (row 0, column 0)",
                   "the spawner stands where there is no cell"},
        BrokenCase{"BarBetweenCellsApart", &GoodLevel,
                   [](Level l) {
                       // A bar belongs between two neighbouring cells, and these are two rows
                       // apart.
                       l.bars = {{{1, 1}, {3, 1}}};
                   },
                   nullptr, "reach", "cell (row 1, column 1) and cell (row 3, column 1)", "not"},
        BrokenCase{"PortalIntoAHole", &GoodLevel,
                   [](Level l) {
                       // The portal starts at a real cell and ends in the hole, so its exit is the
                       // part that is wrong.
                       Hole(l, {3, 3});
                       l.portals = {{{2, 3}, {3, 3}}};
                   },
                   nullptr, "reach", "cell (row 2, column 3) to cell (row 3, column 3)",
                   "the board skips it"}),
    CaseName<BrokenCase>);

INSTANTIATE_TEST_SUITE_P(
    CakesAndBears, LevelCheckFlags,
    ::testing::Values(
        BrokenCase{"LoneG", &GoodLevel,
                   [](Level l) {
                       // The lone cake piece at (3, 2) is reported at (2, 3). The one 2 x 2 block
                       // that holds both is rows 2 to 3, columns 2 to 3, so the piece counts as
                       // the lower left part of a cake.
                       PutPiece(l, {3, 2}, ItemType::Cake);
                   },
                   nullptr, "cake", "cell (row 2, column 3)",
                   "takes over this cell, written \"*\""},
        BrokenCase{"GOnAHole", &GoodLevel,
                   [](Level l) {
                       // Hole clears the piece as well, so the cake piece has to be put back after
                       // it.
                       Hole(l, {2, 2});
                       PutPiece(l, {2, 2}, ItemType::Cake);
                   },
                   nullptr, "cake", "cell (row 2, column 2)", "belongs to no 2 x 2 cake"},
        BrokenCase{"CakeOverAHole", &WithCake,
                   [](Level l) {
                       // The map is changed directly because Hole would also remove the cake
                       // piece, and the case needs a full cake over a missing cell.
                       l.map[static_cast<std::size_t>(l.Index({2, 3}))] = 0;
                   },
                   nullptr, "cake", "cell (row 2, column 3)", "covers a cell that cannot hold"},
        BrokenCase{"CakePartUnderAFactory", &WithCake,
                   [](Level l) {
                       // The cake stays complete in the piece layer; the factory placed on its
                       // upper right cell takes that part away.
                       Put(l, l.factories, {2, 3}, 1);
                   },
                   nullptr, "cake", "cell (row 2, column 3)", "loses this part to Factory"},
        BrokenCase{"BearOutOfJelly", &WithBear,
                   [](Level l) {
                       // Leaves jelly under the marked cell (5, 0) and takes it from the bear's
                       // second cell, so the error is placed at (5, 1).
                       Put(l, l.jelly, {5, 1}, JellyType::None);
                   },
                   nullptr, "bear", "cell (row 5, column 1)", "covers a cell without jelly"},
        BrokenCase{"BearOffTheBoard", &WithBear,
                   [](Level l) {
                       // Jelly is put under this second bear so that its position is the only
                       // complaint: from column 5 it would reach column 6, and the board ends at
                       // 5.
                       Put(l, l.jelly, {5, 5}, JellyType::Jelly1);
                       l.bears[static_cast<std::size_t>(l.Index({5, 5}))] = 'a';
                   },
                   nullptr, "bear", "cell (row 5, column 5)", "reaches off the board"},
        BrokenCase{"BearWithoutTarget", &WithBear, [](Level l) { l.cleanJelly = false; }, nullptr,
                   "bear", "screen/jelly_bear", "bears without a bear target"},
        BrokenCase{"BearOnAHole", &WithBear,
                   [](Level l) {
                       // Index 30 is row 5, column 0, since 5 * 6 + 0 = 30. The jelly and the
                       // bear's mark stay where they are.
                       l.map[30] = 0;
                       PutPiece(l, {5, 0}, ItemType::None);
                   },
                   nullptr, "bear", "cell (row 5, column 0)", "stands where there is no cell"}),
    CaseName<BrokenCase>);

// A cat needs a target that collects it and a way down to an exit; a time bomb needs a cell, a
// piece that can carry it, and a countdown from 1 up to one less than the moves.
INSTANTIATE_TEST_SUITE_P(
    CatsAndTimeBombs, LevelCheckFlags,
    ::testing::Values(
        BrokenCase{"CatWithoutTarget", &GoodLevel,
                   [](Level l) {
                       // The good level collects blue pieces only, so nothing asks for this cat.
                       PutPiece(l, {0, 2}, ItemType::Cat1);
                   },
                   nullptr, "cat", "cell (row 0, column 2)", "no target collects this cat"},
        BrokenCase{"ExitOnAHole", &WithCat,
                   [](Level l) {
                       // The exit is placed in the cat's own column, and the missing cell is what
                       // makes it unusable.
                       Hole(l, {5, 2});
                       l.exits = {{5, 2}};
                   },
                   nullptr, "cat", "cell (row 5, column 2)", "the exit cannot hold a piece"},
        BrokenCase{"CatCannotFallToTheExit", &WithCat,
                   [](Level l) {
                       // The cat from the base level is replaced, which leaves a single cat at (4,
                       // 0). It has one row left to fall, while the exit is five columns away at
                       // (5, 5).
                       PutPiece(l, {0, 2}, ItemType::CookieRandom);
                       PutPiece(l, {4, 0}, ItemType::Cat1);
                       l.exits = {{5, 5}};
                   },
                   nullptr, "cat", "cell (row 4, column 0)", "no fall leads the cat"},
        BrokenCase{"ExitsWithoutCats", &GoodLevel,
                   [](Level l) {
                       // Exits alone, with no cat on the board and no cat target, are reported for
                       // the exit section and not for a cell.
                       l.exits = {{5, 1}};
                   },
                   nullptr, "cat", "screen/exit", "no cat target"},
        BrokenCase{"CountdownNotBelowTheMoves", [] { return WithTimeBomb(20); }, nullptr, nullptr,
                   "timebomb", "cell (row 2, column 2)", "not below the level's 20 moves"},
        BrokenCase{"CountdownBelowOne", [] { return WithTimeBomb(5); }, nullptr,
                   [](std::string& text) { Replace(text, ",5,", ",-3,", "[timer]"); }, "timebomb",
                   "cell (row 2, column 2)", "a countdown of -3"},
        BrokenCase{"TimeBombUnderAStone", &TimeBomb5,
                   [](Level l) {
                       // The timer layer keeps its countdown of 5; just the green piece that
                       // carried it is replaced by the stone.
                       PutPiece(l, {2, 2}, ItemType::Stone1Layer);
                   },
                   nullptr, "timebomb", "cell (row 2, column 2)",
                   "Stone1Layer keeps the time bomb off"},
        BrokenCase{"TimeBombOnAHole", &TimeBomb5,
                   [](Level l) {
                       // Hole clears the map and the piece but not the timer layer, so the
                       // countdown is left without a cell.
                       Hole(l, {2, 2});
                   },
                   nullptr, "timebomb", "cell (row 2, column 2)", "no cell here"}),
    CaseName<BrokenCase>);

// Each case changes one part of a lesson that passes. The last number is the level: 1 for the swap
// lessons, and for the tools a level just before the unlock or one where the tool is already
// available.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, LevelCheckFlags,
    ::testing::Values(
        BrokenCase{"SwapMakesNoLine", &SwapLesson,
                   [](Level l) {
                       // After the swap row 3 would read blue, blue and colour 3, so no line
                       // forms.
                       PutPiece(l, {4, 2}, ItemType::Cookie3);
                   },
                   nullptr, "tutorial", "help/help_points", "makes no line of three", 1},
        BrokenCase{"PointsApart", &SwapLesson,
                   [](Level l) {
                       // (3, 2) and (5, 2) are in one column but two rows apart, and a swap needs
                       // cells side by side.
                       l.tutorial->points[1] = {5, 2};
                   },
                   nullptr, "tutorial", "help/help_points", "are not neighbours", 1},
        BrokenCase{"OnePoint", &SwapLesson, [](Level l) { l.tutorial->points.pop_back(); }, nullptr,
                   "tutorial", "help/help_points", "the file gives 1", 1},
        BrokenCase{"CellNotLifted", &SwapLesson,
                   [](Level l) {
                       // The cell is still one of the two to swap, but the lesson's screen layer
                       // no longer lifts it.
                       Put(l, l.tutorial->screen, {4, 2}, 0);
                   },
                   nullptr, "tutorial", "cell (row 4, column 2)", "does not lift", 1},
        BrokenCase{"NothingLifted", &SwapLesson, [](Level l) { l.tutorial->screen.assign(36, 0); },
                   nullptr, "tutorial", "help/help_screen", "lifts no cell", 1},
        BrokenCase{"RandomLessonCell", &SwapLesson,
                   [](Level l) {
                       // With a random piece at (4, 2) nobody can tell beforehand whether the swap
                       // makes a line.
                       PutPiece(l, {4, 2}, ItemType::CookieRandom);
                   },
                   nullptr, "tutorial", "cell (row 4, column 2)", "no fixed colour", 1},
        BrokenCase{"LockedLessonCell", &SwapLesson,
                   [](Level l) {
                       // The blue piece is still under the lock, but a locked piece cannot be
                       // swapped.
                       Put(l, l.locks, {4, 2}, LockType::Lock1);
                   },
                   nullptr, "tutorial", "cell (row 4, column 2)", "no piece to swap", 1},
        BrokenCase{"NoPicture", &SwapLesson, [](Level l) { l.tutorial->image.clear(); }, nullptr,
                   "tutorial", "help/help_png_begin", "no picture", 1},
        BrokenCase{"HammerBeforeItUnlocks", &HammerLesson, nullptr, nullptr, "tutorial",
                   "help/helping_magic_gaming", "unlocks at level 7", 6},
        BrokenCase{"SameBeforeItUnlocks", &HammerLesson,
                   [](Level l) { l.tutorial->magic = "same"; }, nullptr, "tutorial",
                   "help/helping_magic_gaming", "unlocks at level 16", 15},
        BrokenCase{"NoToolCell", &HammerLesson, [](Level l) { l.tutorial->magicPoint.reset(); },
                   nullptr, "tutorial", "helping_magic_gaming_points", "no cell is written", 7},
        BrokenCase{"ToolCellOnAHole", &HammerLesson,
                   [](Level l) {
                       // The lesson still points at (2, 2), where the tool would find nothing.
                       // Level 7 is used so that the hammer itself is allowed.
                       Hole(l, {2, 2});
                   },
                   nullptr, "tutorial", "cell (row 2, column 2)", "holds no piece", 7},
        BrokenCase{"UnknownTool", &HammerLesson, [](Level l) { l.tutorial->magic = "wand"; },
                   nullptr, "tutorial", "help/helping_magic_gaming", "\"wand\" is no lesson", 20}),
    CaseName<BrokenCase>);

}  // namespace
}  // namespace crumble
