#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level/GridPoint.h"

namespace crumble {

// The written forms of the level text's grids and cell lists, for a board of
// a given size: tagged sections, CR LF after every line, grids top row first
// with one fixed form each, cells named with the row counted from the bottom.
class LevelGridWriter {
public:
    // A description that cannot be written; the text says what and where.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    LevelGridWriter(int rows, int columns) : rows_(rows), columns_(columns) {}

    // "[key]body[key]" and a line end.
    static std::string Section(std::string_view key, std::string_view body);
    // "[key]" + CR LF + each line + CR LF + "[key]" + CR LF.
    static std::string Block(std::string_view key, const std::vector<std::string>& lines);

    // One digit per cell, no separators. Throws for a value outside 0 to 9.
    std::string Digits(std::string_view key, const std::vector<int>& values) const;
    // One character per cell, no separators.
    std::string Characters(std::string_view key, const std::vector<char>& cells) const;
    // Comma fields; with `trailingComma` each row ends with one, as the
    // readers that never take the text after the last comma need.
    std::string Fields(std::string_view key, const std::vector<std::string>& cells,
                       bool trailingComma) const;

    // "r,c": the row counted from the bottom, one digit each. Throws for a cell
    // off the board or one the single digits cannot name.
    std::string Coordinate(GridPoint cell, std::string_view what) const;
    // The same with whole numbers, as the road lines write them.
    std::string Pair(GridPoint cell, std::string_view what) const;

    // Throws unless the list holds one entry per cell.
    void CheckCells(std::size_t count, std::string_view what) const;
    // "(row 2, column 5)" as the errors name a cell.
    static std::string Where(GridPoint cell);
    GridPoint CellAt(std::size_t index) const;

private:
    void CheckOnBoard(GridPoint cell, std::string_view what) const;
    template <class Cell, class Text>
    std::vector<std::string> Lines(const std::vector<Cell>& cells, std::string_view separator,
                                   std::string_view rowEnd, Text text) const;

    int rows_;
    int columns_;
};

}  // namespace crumble
