#pragma once

#include <string>
#include <vector>

namespace crumble {

class Board;

// One move the player could make on the settled board: a swap of the piece on
// cell (i, j) with its neighbour (i + di, j + dj), or a tap on the special
// piece of cell (i, j) that fires it alone.
struct AutoMove {
    enum class Kind { Swap, Tap };

    Kind kind = Kind::Swap;
    int i = 0;
    int j = 0;
    int di = 0;
    int dj = 0;
    // The swap brings two special pieces (or a colour piece) together: the
    // combination fires without any line.
    bool combination = false;
    // The tap needs one press: the piece has no movable neighbour to drag to.
    bool singlePress = false;
    // The pieces of the lines the swap makes at its two cells, in cell order
    // (their indices on the board), and whether either cell makes a crossing
    // or a line of four or five.
    std::vector<int> lineCells;
    int longestLine = 0;
    bool crossing = false;

    bool operator==(const AutoMove&) const = default;
    // "swap 3,4 right", "tap 2,2": for logs and test messages.
    std::string Describe() const;
};

// The moves the game accepts on a settled board, found with the board's own
// match questions: each candidate swap is tried by relinking the two pieces
// with their partner's cell, asking both cells for their lines and whether
// the swap is a special one, and linking them back. Nothing moves and nothing
// is counted.
class AutoMoves {
public:
    static std::vector<AutoMove> Legal(Board& board);

private:
    static void AddSwaps(Board& board, std::vector<AutoMove>& moves, int i, int j);
    static void AddTap(Board& board, std::vector<AutoMove>& moves, int i, int j);
};

}  // namespace crumble
