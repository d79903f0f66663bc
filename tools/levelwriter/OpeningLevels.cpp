/*
 * Builds the twelve opening levels and the names of the files they go into. Each level has its own
 * function, which starts from a text drawing of the board, sets colours and moves through Rules,
 * and then adds targets and whatever is special to that level. Extra layers such as jelly, locks
 * or hidden pieces are drawn as grids of the same size as the board and read against the level, so
 * the board has to exist first. Cells are given as row and column, both from zero, with row 0 the
 * first line drawn.
 */
#include "tools/levelwriter/OpeningLevels.h"

#include "level/ConfigReader.h"
#include "tools/levelwriter/BoardSketch.h"

namespace crumble {
namespace {

using Target = LevelDescription::Target;

// Colours count from one, as the digits in the drawings do, so a target's colour should stay
// within the number passed to Rules: colour 5 appears only in levels with five colours.
Target Colour(int colour, int amount) {
    return {GameTargetType::Cookie, colour, amount};
}

// Works on its own copy and returns it, so a fresh drawing can be passed straight in and keeps
// everything else it holds. Both numbers are ints, colours first: swapping them would still
// compile.
LevelDescription Rules(LevelDescription level, int colours, int moves) {
    level.colorCount = colours;
    level.moves = moves;
    return level;
}

// 1: the first swap. The lesson lifts four cells and shows the one swap that
// lines up three blues; after it the board is the player's.
LevelDescription FirstSwap() {
    // The swap exchanges the 2 at row 4, column 4 with the 1 right below it. Row 4 then reads 1 1
    // 1 across columns 2 to 4. Changing any of these four cells breaks the lesson.
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "*******",
                                       "*******",
                                       "*******",
                                       "*******",
                                       "**112**",
                                       "****1**",
                                       "*******",
                                   }),
                                   4, 20);
    // The same colour as the lesson's match, so the swap being taught already works towards the
    // target.
    level.targets = {Colour(1, 12)};
    LevelDescription::Tutorial help;
    help.image = "help_swap.png";
    // The ones cover exactly the four cells drawn with digits above, the three in row 4 and the
    // one in row 5. If the pieces move in the board drawing, this grid and the points below have
    // to move with them.
    help.screen = BoardSketch::Digits(level, {
                                                 ".......",
                                                 ".......",
                                                 ".......",
                                                 ".......",
                                                 "..111..",
                                                 "....1..",
                                                 ".......",
                                             });
    // The two cells to swap, row before column: the 2 in row 4 and the 1 beneath it.
    help.points = {{4, 4}, {5, 4}};
    level.tutorial = help;
    return level;
}

// 2: two colours at once on a board with its corners cut.
LevelDescription TwoColours() {
    // The dots leave out one cell in each corner, so 45 of the 49 places are played on.
    LevelDescription level = Rules(BoardSketch::Draw({
                                       ".*****.",
                                       "*******",
                                       "*******",
                                       "*******",
                                       "*******",
                                       "*******",
                                       ".*****.",
                                   }),
                                   4, 22);
    // Both amounts must be met, and both colours are among the four in play.
    level.targets = {Colour(2, 14), Colour(3, 14)};
    return level;
}

// 3: stones, which only a match beside them breaks.
LevelDescription Stones() {
    // The eight stones form a ring around the four open cells in rows 3 and 4, columns 3 and 4, so
    // they can be reached from inside as well as outside.
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "***AA***",
                                       "**A**A**",
                                       "**A**A**",
                                       "***AA***",
                                       "********",
                                       "********",
                                   }),
                                   4, 24);
    // Names the kind without an amount, unlike the entries in targets, so adding or removing a
    // stone in the drawing leaves no number here to correct.
    level.autoTargets = {GameTargetType::Stone};
    return level;
}

// 4: jelly under the middle of a round board; the jelly is the whole target.
LevelDescription Jelly() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "..****..",
                                       ".******.",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       ".******.",
                                       "..****..",
                                   }),
                                   4, 25);
    // Twenty cells of jelly in rows 2 to 5. Each lies on a cell the board has; a mark over one of
    // the cut corners would have no cell to belong to.
    level.jelly = BoardSketch::Jelly(level, {
                                                "........",
                                                "........",
                                                "..1111..",
                                                ".111111.",
                                                ".111111.",
                                                "..1111..",
                                                "........",
                                                "........",
                                            });
    return level;
}

// 5: locked pieces, opened by matching them; a fifth colour joins.
LevelDescription Locks() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                   }),
                                   5, 25);
    // Eight locks in the shape of a cross, two in each of rows 2 to 5. The grid marks only where
    // the locks are and leaves the choice of pieces to the board drawing.
    level.locks = BoardSketch::Locks(level, {
                                                "........",
                                                "........",
                                                "..1..1..",
                                                "...11...",
                                                "...11...",
                                                "..1..1..",
                                                "........",
                                                "........",
                                            });
    level.autoTargets = {GameTargetType::Lock};
    // Asking for the new colour makes it matter at once. It needs the colour count of 5 given
    // above.
    level.targets = {Colour(5, 12)};
    return level;
}

// 6: portals carry the pieces across a gap to the lower half, which has no
// other way to fill.
LevelDescription Portals() {
    // Row 4 is empty from edge to edge, so nothing can fall or slide from row 3 into row 5.
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "........",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                   }),
                                   5, 26);
    // One portal for each of the eight columns, from the last row above the gap to the first row
    // below it. The column count follows the drawing, but rows 3 and 5 are fixed here and must be
    // changed if the gap moves.
    for (int j = 0; j < level.columns; ++j) level.portals.push_back({{3, j}, {5, j}});
    level.targets = {Colour(4, 18)};
    return level;
}

// 7: two short walls that pieces slide around; a wider one would starve the
// cells under its middle.
LevelDescription Walls() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                   }),
                                   5, 25);
    // Each bar lies between rows 3 and 4 of its column. Columns 0, 3, 4 and 7 stay open, so every
    // blocked column has an open one right beside it: 1 has 0, 2 has 3, 5 has 4 and 6 has 7.
    for (const int j : {1, 2, 5, 6}) level.bars.push_back({{3, j}, {4, j}});
    level.targets = {Colour(1, 14), Colour(5, 14)};
    return level;
}

// 8: chocolate in the bottom corners, which grows whenever a turn clears none.
LevelDescription Chocolate() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "H******H",
                                       "HH****HH",
                                   }),
                                   5, 25);
    // The six are the pieces of chocolate drawn above, one in each corner of row 6 and two in each
    // corner of row 7. The amount is written by hand, so it has to follow the drawing. The colour
    // is 0 because chocolate is not counted by colour.
    level.targets = {{GameTargetType::Chocolate, 0, 6}};
    return level;
}

// 9: against the clock; the moves are plenty, the seconds are not.
LevelDescription AgainstTheClock() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "********",
                                       "***..***",
                                       "***..***",
                                       "********",
                                       "********",
                                       "********",
                                   }),
                                   5, 60);
    // With 60 moves for 120 seconds, a player would have to spend under two seconds on each move
    // to run out of moves first.
    level.timeTotal = 120;
    level.targets = {Colour(2, 18)};
    return level;
}

// 10: a cat to bring down to the bottom row, and a second one after it.
LevelDescription BringTheCatDown() {
    // The cat starts in column 4, which has a cell in all seven rows, so a straight way leads down
    // to the bottom row. The narrowing sides matter here: column 0 already ends at row 4, and the
    // bottom row spans only columns 2 to 6.
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "****X****",
                                       "*********",
                                       "*********",
                                       "*********",
                                       "*********",
                                       ".*******.",
                                       "..*****..",
                                   }),
                                   5, 25);
    // The amount is two although one cat is drawn; the other has to arrive during play.
    level.targets = {{GameTargetType::Cat, 1, 2}};
    return level;
}

// 11: stones hiding treats: two colour pieces and two bombs wait under the
// middle four.
LevelDescription HiddenUnderStones() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "**A**A**",
                                       "***AA***",
                                       "***AA***",
                                       "**A**A**",
                                       "********",
                                       "********",
                                   }),
                                   5, 25);
    level.autoTargets = {GameTargetType::Stone};
    level.targets = {Colour(3, 12)};
    LevelDescription::Hidden hidden;
    // All four marks lie under the stones in rows 3 and 4, columns 3 and 4. The four outer stones
    // hide nothing.
    hidden.pieces = BoardSketch::Pieces(level, {
                                                   "........",
                                                   "........",
                                                   "........",
                                                   "...82...",
                                                   "...48...",
                                                   "........",
                                                   "........",
                                                   "........",
                                               });
    // The bombs share their cells with the 2 and the 4 of the grid above, at row 3, column 4 and
    // row 4, column 3. The two grids describe the same cells and must be changed together.
    hidden.tools = BoardSketch::Tools(level, {
                                                 "........",
                                                 "........",
                                                 "........",
                                                 "....b...",
                                                 "...b....",
                                                 "........",
                                                 "........",
                                                 "........",
                                             });
    level.hidden = hidden;
    return level;
}

// 12: two time bombs that end the level unless they are matched within 15 moves.
LevelDescription TimeBombs() {
    LevelDescription level = Rules(BoardSketch::Draw({
                                       "********",
                                       "********",
                                       "**2**4**",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                       "********",
                                   }),
                                   5, 25);
    // The list needs one entry for each cell before any is set by index; while it is empty, the
    // two writes below would fall outside it. Zero is left wherever there is no bomb.
    level.timers.assign(static_cast<std::size_t>(level.CellCount()), 0);
    // The timers sit on the 2 and the 4 drawn in row 2, at columns 2 and 5. Moving a digit in the
    // drawing means moving its timer too.
    level.timers[static_cast<std::size_t>(level.Index({2, 2}))] = 15;
    level.timers[static_cast<std::size_t>(level.Index({2, 5}))] = 15;
    // Colour 3 is neither bomb's colour, so chasing the target alone does not defuse them, and
    // their 15 moves run out before the level's 25.
    level.targets = {Colour(3, 18)};
    return level;
}

}  // namespace

// Builds all the levels anew at each call, in order of number. The number beside each function is
// the level's identity and what FileName takes, so no two entries may share one.
std::vector<OpeningLevel> OpeningLevels::All() {
    return {{1, FirstSwap()},
            {2, TwoColours()},
            {3, Stones()},
            {4, Jelly()},
            {5, Locks()},
            {6, Portals()},
            {7, Walls()},
            {8, Chocolate()},
            {9, AgainstTheClock()},
            {10, BringTheCatDown()},
            {11, HiddenUnderStones()},
            {12, TimeBombs()}};
}

// Takes the path from ConfigReader instead of spelling the name out again, so the two cannot drift
// apart.
std::string OpeningLevels::FileName(int number, bool hide) {
    const std::string path =
        hide ? ConfigReader::HidePath(number) : ConfigReader::ScreenPath(number, false);
    // Cuts the folder off by length alone, which relies on the path beginning with configPath.
    return path.substr(ConfigReader::configPath.size()) + ".txt";
}

}  // namespace crumble
