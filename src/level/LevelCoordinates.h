#pragma once

#include <string_view>
#include <vector>

#include "level/GridPoint.h"
#include "platform/core/Math.h"

namespace crumble {

// Cells the level files name one by one: two single digits, the row counted
// from the BOTTOM and the column from the left, read at fixed characters (what
// stands between them is not read). The model holds rows from the top.
class LevelCoordinates {
public:
    LevelCoordinates(int rows, int columns) : rows_(rows), columns_(columns) {}

    // Token form: CR LF pairs are blanks, tokens are split at blanks, each token
    // a cell with its row digit at character 0 and its column digit at 2.
    std::vector<GridPoint> ReadTokens(std::string_view text) const;
    // The cell whose digits stand at characters `at` and `at` + 2 of a line.
    GridPoint ReadPair(std::string_view line, std::size_t at, int lineNumber) const;
    // A row counted from the bottom, and a column, as a cell of the board.
    GridPoint FromBottom(int rowFromBottom, int column, int lineNumber) const;

    int Index(GridPoint cell) const { return cell.x * columns_ + cell.y; }
    static Vector2 ToCell(GridPoint cell) {
        return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
    }

private:
    int Digit(std::string_view text, std::size_t at, int lineNumber) const;

    int rows_;
    int columns_;
};

}  // namespace crumble
