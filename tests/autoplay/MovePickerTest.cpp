#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoMove.h"
#include "autoplay/MovePicker.h"
#include "level/GameTarget.h"
#include "pieces/BoardFixture.h"

namespace crumble {
namespace {

using MovePickerTest = test::BoardFixture;

// A cat in the top left corner; two lines of three at the same depth, one in
// the cat's column and one in the last.
const std::vector<std::string> kCatBoard = {"K1 1 2 3", "1 2 3 4", "2 3 4 1", "3 4 1 2"};

AutoMove ColumnLine(int column, int columns) {
    AutoMove move;
    move.i = 1;
    move.j = column;
    move.longestLine = 3;
    for (int row = 1; row <= 3; ++row) move.lineCells.push_back(row * columns + column);
    return move;
}

// While cats are still to be brought down, a line under one is worth more
// than the same line elsewhere: each cell it clears lets the cat fall a row.
TEST_F(MovePickerTest, ALineUnderACatIsWorthMoreWhileCatsAreWanted) {
    for (const int wanted : {0, 2}) {
        SCOPED_TRACE(wanted ? "cats wanted" : "no cat target");
        Board& board = Build(kCatBoard, 4, [wanted](LevelLoader& level) {
            if (wanted)
                level.gameTargetData.push_back(
                    std::make_unique<GameTarget>(GameTargetType::Cat, 1, wanted, ""));
        });
        const double underTheCat = MovePicker::Worth(board, ColumnLine(0, 4));
        const double elsewhere = MovePicker::Worth(board, ColumnLine(3, 4));
        if (wanted)
            EXPECT_GT(underTheCat, elsewhere);
        else
            EXPECT_DOUBLE_EQ(underTheCat, elsewhere);
    }
}

}  // namespace
}  // namespace crumble
