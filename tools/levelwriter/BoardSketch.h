#pragma once

#include <string>
#include <vector>

#include "level/LevelDescription.h"

namespace crumble {

// A level drawn in text, one character a cell, so that a designer sees the
// board while writing it. Rows are written top first.
class BoardSketch {
public:
    // The board and its pieces: '.' no cell, 'Z' an empty cell, '*' a random
    // piece, '1' to '6' a piece of that colour, '8' the colour piece, 'A' to
    // 'E' a stone of 1 to 5 layers, 'F' a stone in oil, 'G' a cake cell, 'H'
    // and 'I' chocolate of 1 and 2 layers, 'X' and 'Y' the cats, 'J' a
    // coconut, 'N' a monster. Sizes the board; the rules stay at their defaults.
    static LevelDescription Draw(const std::vector<std::string>& rows);

    // A layer picture over the same board: '.' nothing, a digit its value.
    static std::vector<int> Digits(const LevelDescription& level,
                                   const std::vector<std::string>& rows);
    static std::vector<JellyType> Jelly(const LevelDescription& level,
                                        const std::vector<std::string>& rows);
    static std::vector<LockType> Locks(const LevelDescription& level,
                                       const std::vector<std::string>& rows);
    // Hidden pieces drawn like the board ('.' or 'Z' hides nothing).
    static std::vector<LevelDescription::Piece> Pieces(const LevelDescription& level,
                                                       const std::vector<std::string>& rows);
    // Tools: '.' none, 'r' row breaker, 'c' column breaker, 'b' bomb,
    // 'R' colour piece, 'f' fish, 'e' egg.
    static std::vector<LevelDescription::Tool> Tools(const LevelDescription& level,
                                                     const std::vector<std::string>& rows);

private:
    static std::string Cells(const LevelDescription& level, const std::vector<std::string>& rows);
    static LevelDescription::Piece PieceOf(char c);
};

}  // namespace crumble
