/*
 * Turns text pictures of a board into level data, one character a cell. Each picture passes
 * through Cells, which checks its size against the level and joins its rows, so cell (i, j) sits
 * at i * columns + j in every list made from it. Draw takes the size from its own picture, so it
 * has to run first: the level it returns is what the layer functions measure theirs against. A
 * wrong size or an unknown character throws std::invalid_argument, and the caller gets no partial
 * result.
 */
#include "tools/levelwriter/BoardSketch.h"

#include <stdexcept>

namespace crumble {
namespace {

using Piece = LevelDescription::Piece;
using Tool = LevelDescription::Tool;

// Counts on from the first type of a family, so the family's values must follow one another: 'C'
// is two steps past Stone1Layer. The range of steps is the caller's to keep.
ItemType Offset(ItemType first, int steps) {
    return static_cast<ItemType>(ItemTypes::Value(first) + steps);
}

std::invalid_argument SketchError(const std::string& why) {
    return std::invalid_argument("board sketch: " + why);
}

}  // namespace

Piece BoardSketch::PieceOf(char c) {
    // The test keeps the number within 1 to 6 before value() is called, which needs a result to be
    // there.
    if (c >= '1' && c <= '6') return {ItemTypes::Cookie(c - '0').value()};
    if (c >= 'A' && c <= 'E') return {Offset(ItemType::Stone1Layer, c - 'A')};
    switch (c) {
        case '.':
        // Both give the same piece; only the map that Draw fills tells a hole from an empty cell.
        case 'Z':
            return {ItemType::None};
        case '*':
            return {ItemType::CookieRandom};
        case '8':
            return {ItemType::CookieRainbow};
        case 'F':
            return {ItemType::StoneOil};
        case 'G':
            return {ItemType::Cake};
        case 'H':
            return {ItemType::Chocolate, 1};
        case 'I':
            return {ItemType::Chocolate, 2};
        case 'X':
            return {ItemType::Cat1};
        case 'Y':
            return {ItemType::Cat2};
        case 'J':
            return {ItemType::Coconut1Layer};
        case 'N':
            return {ItemType::Monster};
        default:
            throw SketchError(std::string("no piece is drawn as '") + c + "'");
    }
}

LevelDescription BoardSketch::Draw(const std::vector<std::string>& rows) {
    LevelDescription level;
    level.rows = static_cast<int>(rows.size());
    // The first row sets the width and Cells holds the others to it. No rows give a board of 0 by
    // 0, without calling front() on an empty list.
    level.columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const char c : Cells(level, rows)) {
        // The row "Z*." gives the map 1, 1, 0: an empty cell is still part of the board.
        level.map.push_back(c == '.' ? 0 : 1);
        level.pieces.push_back(PieceOf(c));
    }
    return level;
}

std::string BoardSketch::Cells(const LevelDescription& level,
                               const std::vector<std::string>& rows) {
    if (static_cast<int>(rows.size()) != level.rows) {
        throw SketchError(std::to_string(rows.size()) + " rows drawn, the board has " +
                          std::to_string(level.rows));
    }
    std::string cells;
    for (const std::string& row : rows) {
        // Each row is checked by itself, because a total would not do: rows of 7 and 9 join to as
        // many cells as two of 8, but shift the cells between them.
        if (static_cast<int>(row.size()) != level.columns) {
            throw SketchError("the row \"" + row + "\" is not " + std::to_string(level.columns) +
                              " cells wide");
        }
        cells += row;
    }
    return cells;
}

std::vector<int> BoardSketch::Digits(const LevelDescription& level,
                                     const std::vector<std::string>& rows) {
    std::vector<int> values;
    for (const char c : Cells(level, rows)) {
        if (c == '.') {
            // A '.' and a '0' come out alike.
            values.push_back(0);
        } else if (c >= '0' && c <= '9') {
            values.push_back(c - '0');
        } else {
            throw SketchError(std::string("a layer cell is a digit or '.', not '") + c + "'");
        }
    }
    return values;
}

std::vector<JellyType> BoardSketch::Jelly(const LevelDescription& level,
                                          const std::vector<std::string>& rows) {
    std::vector<JellyType> layer;
    // The digit is taken as the enum's own number, so a picture must keep to values that JellyType
    // has.
    for (const int value : Digits(level, rows)) layer.push_back(static_cast<JellyType>(value));
    return layer;
}

std::vector<LockType> BoardSketch::Locks(const LevelDescription& level,
                                         const std::vector<std::string>& rows) {
    std::vector<LockType> layer;
    for (const int value : Digits(level, rows)) layer.push_back(static_cast<LockType>(value));
    return layer;
}

std::vector<Piece> BoardSketch::Pieces(const LevelDescription& level,
                                       const std::vector<std::string>& rows) {
    std::vector<Piece> pieces;
    for (const char c : Cells(level, rows)) pieces.push_back(PieceOf(c));
    return pieces;
}

std::vector<Tool> BoardSketch::Tools(const LevelDescription& level,
                                     const std::vector<std::string>& rows) {
    std::vector<Tool> tools;
    for (const char c : Cells(level, rows)) {
        switch (c) {
            case '.':
                // An empty cell still adds an entry, or every later tool would move to a cell
                // before its own.
                tools.push_back(Tool::None);
                break;
            case 'r':
                tools.push_back(Tool::RowBreaker);
                break;
            case 'c':
                tools.push_back(Tool::ColumnBreaker);
                break;
            case 'b':
                tools.push_back(Tool::Bomb);
                break;
            // Case matters here: 'R' is the rainbow, 'r' the row breaker.
            case 'R':
                tools.push_back(Tool::Rainbow);
                break;
            case 'f':
                tools.push_back(Tool::Fish);
                break;
            case 'e':
                tools.push_back(Tool::Egg);
                break;
            default:
                throw SketchError(std::string("no tool is drawn as '") + c + "'");
        }
    }
    return tools;
}

}  // namespace crumble
