/*
 * Builds the text of grids and cell names for one board size. The grid methods check that the list
 * has one entry per cell, let Lines join the entries row by row through a callback, and wrap the
 * rows in tags with Block and Section. Cell names are checked against the board and flipped to
 * rows counted from the bottom. Bad input throws Error before any text is returned, so no
 * half-written section reaches the caller.
 */
#include "level/LevelGridWriter.h"

#include "level/LevelText.h"

namespace crumble {

std::string LevelGridWriter::Section(std::string_view key, std::string_view body) {
    // The same tag opens and closes a section, without a slash: key "moves" with body "20" gives
    // "[moves]20[moves]" and a line end.
    const std::string tag = "[" + std::string(key) + "]";
    return tag + std::string(body) + tag + std::string(LevelText::kLineEnd);
}

std::string LevelGridWriter::Block(std::string_view key, const std::vector<std::string>& lines) {
    // The body starts with a line end so that the first row stands below the opening tag, not
    // beside it.
    std::string body(LevelText::kLineEnd);
    for (const std::string& line : lines) body += line + std::string(LevelText::kLineEnd);
    return Section(key, body);
}

// Reads cells by index without a bounds check, so callers must run CheckCells first. The callback
// also gets the index, which lets it name the cell it refuses.
template <class Cell, class Text>
std::vector<std::string> LevelGridWriter::Lines(const std::vector<Cell>& cells,
                                                std::string_view separator, std::string_view rowEnd,
                                                Text text) const {
    std::vector<std::string> lines;
    for (int i = 0; i < rows_; ++i) {
        std::string line;
        for (int j = 0; j < columns_; ++j) {
            const std::size_t index = static_cast<std::size_t>(i * columns_ + j);
            // The separator goes before each cell but the first; a closing comma comes only from
            // rowEnd.
            if (j > 0) line += separator;
            line += text(cells[index], index);
        }
        lines.push_back(line + std::string(rowEnd));
    }
    return lines;
}

std::string LevelGridWriter::Digits(std::string_view key, const std::vector<int>& values) const {
    CheckCells(values.size(), key);
    return Block(key, Lines(values, "", "", [&](int value, std::size_t index) {
                     // The character is computed as '0' plus the value, and 10 would give ':', so
                     // the range is checked first.
                     if (value < 0 || value > 9) {
                         throw Error(std::string(key) + ", cell " + Where(CellAt(index)) + ": " +
                                     std::to_string(value) + " is not one digit");
                     }
                     return std::string(1, static_cast<char>('0' + value));
                 }));
}

std::string LevelGridWriter::Characters(std::string_view key,
                                        const std::vector<char>& cells) const {
    CheckCells(cells.size(), key);
    return Block(key, Lines(cells, "", "", [](char c, std::size_t) { return std::string(1, c); }));
}

std::string LevelGridWriter::Fields(std::string_view key, const std::vector<std::string>& cells,
                                    bool trailingComma) const {
    CheckCells(cells.size(), key);
    // Fields are written as they are, so a field must hold no comma of its own or the later cells
    // of its row would shift.
    return Block(key, Lines(cells, ",", trailingComma ? "," : "",
                            [](const std::string& field, std::size_t) { return field; }));
}

void LevelGridWriter::CheckCells(std::size_t count, std::string_view what) const {
    const std::size_t cells = static_cast<std::size_t>(rows_ * columns_);
    // An empty list fails too unless the board has no cells, so a caller must skip an absent layer
    // itself.
    if (count == cells) return;
    throw Error(std::string(what) + ": " + std::to_string(count) + " cells given, the board has " +
                std::to_string(rows_) + " x " + std::to_string(columns_) + " = " +
                std::to_string(cells));
}

void LevelGridWriter::CheckOnBoard(GridPoint cell, std::string_view what) const {
    if (cell.x >= 0 && cell.x < rows_ && cell.y >= 0 && cell.y < columns_) return;
    throw Error(std::string(what) + ": the cell " + Where(cell) + " is off the " +
                std::to_string(rows_) + " x " + std::to_string(columns_) + " board");
}

std::string LevelGridWriter::Coordinate(GridPoint cell, std::string_view what) const {
    CheckOnBoard(cell, what);
    const int fromBottom = rows_ - 1 - cell.x;
    // With 12 rows, the cell in row 2 from the top is 9 from the bottom and passes; the one in row
    // 1 would be 10 and is refused.
    if (fromBottom > 9 || cell.y > 9) {
        throw Error(std::string(what) + ": the cell " + Where(cell) +
                    " needs two digits; cells are named with one digit each");
    }
    return std::to_string(fromBottom) + "," + std::to_string(cell.y);
}

std::string LevelGridWriter::Pair(GridPoint cell, std::string_view what) const {
    CheckOnBoard(cell, what);
    // No digit limit here: the top left cell of a 12-row board is written "11,0".
    return std::to_string(rows_ - 1 - cell.x) + "," + std::to_string(cell.y);
}

std::string LevelGridWriter::Where(GridPoint cell) {
    return "(row " + std::to_string(cell.x) + ", column " + std::to_string(cell.y) + ")";
}

// The reverse of row times columns plus column: with 9 columns, index 23 gives row 2, column 5.
// The column count must not be zero.
GridPoint LevelGridWriter::CellAt(std::size_t index) const {
    const int cell = static_cast<int>(index);
    return {cell / columns_, cell % columns_};
}

}  // namespace crumble
