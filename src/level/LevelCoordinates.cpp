/*
 * Reads cells written as two digits and turns their bottom-counted rows into the model's
 * top-counted ones. ReadTokens cuts a text into tokens and passes each to ReadPair, which fetches
 * both digits through Digit and lets FromBottom check and flip them. A missing digit, a wrong
 * character or a cell off the board throws a LevelLoadError.
 */
#include "level/LevelCoordinates.h"

#include <string>

#include "level/LevelLoadError.h"
#include "level/LevelText.h"

namespace crumble {

std::vector<GridPoint> LevelCoordinates::ReadTokens(std::string_view text) const {
    const std::string blanks = LevelText::ReplaceAll(text, LevelText::kLineEnd, " ");
    std::vector<GridPoint> cells;
    for (const std::string_view token : LevelText::Split(blanks, ' ')) {
        // Blanks in a row and line ends leave empty tokens, which name no cell.
        if (token.empty()) continue;
        try {
            cells.push_back(ReadPair(token, 0, 0));
        } catch (LevelLoadError& error) {
            // ReadPair was given 0 in place of a real line number, so the error is built anew from
            // its reason with the token quoted.
            throw LevelLoadError("token " + LevelLoadError::Quoted(token) + ": " + error.why());
        }
    }
    return cells;
}

GridPoint LevelCoordinates::ReadPair(std::string_view line, std::size_t at, int lineNumber) const {
    const int row = Digit(line, at, lineNumber);
    // The character between is skipped unread, so "3,4" and "3-4" name the same cell.
    const int column = Digit(line, at + 2, lineNumber);
    return FromBottom(row, column, lineNumber);
}

GridPoint LevelCoordinates::FromBottom(int rowFromBottom, int column, int lineNumber) const {
    if (rowFromBottom < 0 || rowFromBottom >= rows_) {
        throw LevelLoadError("row " + std::to_string(rowFromBottom) +
                                 " (counted from the bottom) is outside the board of " +
                                 std::to_string(rows_) + " rows",
                             lineNumber);
    }
    if (column < 0 || column >= columns_) {
        throw LevelLoadError("column " + std::to_string(column) + " is outside the board of " +
                                 std::to_string(columns_) + " columns",
                             lineNumber);
    }
    // On a board of 9 rows, row 0 from the bottom becomes row 8 and row 8 becomes row 0.
    return {rows_ - 1 - rowFromBottom, column};
}

int LevelCoordinates::Digit(std::string_view text, std::size_t at, int lineNumber) const {
    if (at >= text.size()) {
        // Positions count from 0 but the message counts from 1: for "3," the column digit is
        // reported missing at character 3.
        throw LevelLoadError("too short: a digit is read at character " + std::to_string(at + 1),
                             lineNumber);
    }
    if (const std::optional<int> digit = LevelText::Digit(text[at])) return *digit;
    throw LevelLoadError("character " + std::to_string(at + 1) + " is " +
                             LevelText::Shown(text[at]) + ", a digit is read there",
                         lineNumber);
}

}  // namespace crumble
