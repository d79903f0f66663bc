/*
 * Lists the swaps and taps open to the player by walking the board row by row and, at each cell,
 * collecting swaps before the tap. A swap is tested by exchanging the links of two pieces for a
 * moment, reading the lines through both cells and restoring the links before the next candidate.
 * The list stays empty unless the board waits for a swap, has a move left and is not locked. While
 * a lesson runs, swaps are limited to its help points and taps are dropped.
 */
#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "autoplay/AutoMove.h"
#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Node.h"

namespace crumble {
namespace {

constexpr int kLongLine = 4;

// A piece the pointer may act on: movable, bare, settled and not held for a
// board move.
bool Free(const Board& board, const Item& piece) {
    if (!piece.Movable() || piece.movableOil || piece.dropping || piece.destroying ||
        piece.swapping || piece.prepareToMove)
        return false;
    const auto& reserved = board.roadMoveItemList;
    return std::none_of(reserved.begin(), reserved.end(),
                        [&](const Ref<Item>& entry) { return entry.get() == &piece; });
}

bool InLesson(const Board& board) {
    const LevelLoader* level = LevelLoader::Instance();
    return level && level->hasHelp && board.inNewbieHelp;
}

// The two pieces trade cells for as long as this lives: links only, nothing
// on the screen moves. The board's match questions read these links.
class TrialSwap {
public:
    // Both pieces must sit on a cell. The two cells are kept as references before the first Link,
    // since Link overwrites piece.node and the way back would otherwise be lost.
    TrialSwap(Item& first, Item& second)
        : first_(first), second_(second), here_(*first.node), there_(*second.node) {
        Link(first_, there_);
        Link(second_, here_);
    }
    ~TrialSwap() {
        Link(first_, here_);
        Link(second_, there_);
    }
    // A copy would restore the links a second time when it is destroyed, possibly after the board
    // has changed.
    TrialSwap(const TrialSwap&) = delete;
    TrialSwap& operator=(const TrialSwap&) = delete;

private:
    static void Link(Item& piece, Node& cell) {
        piece.node = &cell;
        cell.item = &piece;
    }
    Item& first_;
    Item& second_;
    Node& here_;
    Node& there_;
};

// The swap's partner is the special kind of swap the game fires without a line.
bool SpecialSwap(Item& piece, Item& partner) {
    // IsSpecialSwap is asked with the partner set as swapItem, so the old value is kept and put
    // back to leave the piece as it was.
    const Ref<Item> before = piece.swapItem;
    piece.swapItem = &partner;
    const bool special = piece.IsSpecialSwap();
    piece.swapItem = before;
    return special;
}

// What the lines through one cell look like after the trial swap.
void ReadLines(Node& cell, AutoMove& move, std::set<int>& cells) {
    const Node::ItemList* found = cell.FindMatches(FindDirection::None, 3);
    if (!found || found->empty()) return;
    // The set collects from both cells of the swap, so a piece found from each side counts once. A
    // swapped piece is entered under its trial cell, because its node link points there now.
    for (const Ref<Item>& member : *found)
        if (member && member->node) cells.insert(member->node->OrderOnBoard());
    const int row = static_cast<int>(cell.FindMatchesRow().size());
    const int column = static_cast<int>(cell.FindMatchesColumn().size());
    move.longestLine = std::max({move.longestLine, row, column});
    // A row of 3 and a column of 3 make a crossing with longestLine 3; a row of 4 with a column of
    // 1 gives longestLine 4 and no crossing. Both results add to what the other cell already
    // found.
    move.crossing = move.crossing || (row >= 3 && column >= 3);
}

// The row offset is looked at first, and rows count downwards, so a positive di means the cell
// below.
Node* Neighbour(const Node& cell, int di, int dj) {
    if (di < 0) return cell.TopNeighbor();
    if (di > 0) return cell.BottomNeighbor();
    if (dj < 0) return cell.leftNeighbor();
    return cell.RightNeighbor();
}

bool Fires(const Item& piece) {
    return piece.IsColOrRowBreaker() || piece.IsBombBreaker();
}

}  // namespace

std::string AutoMove::Describe() const {
    const std::string at = std::to_string(i) + "," + std::to_string(j);
    if (kind == Kind::Tap) return "tap " + at;
    const char* side = di < 0 ? "up" : di > 0 ? "down" : dj < 0 ? "left" : "right";
    return "swap " + at + " " + side;
}

std::vector<AutoMove> AutoMoves::Legal(Board& board) {
    std::vector<AutoMove> moves;
    if (board.state != GameState::WaitUserSwap || board.moveLeft < 1 || board.swapLock)
        return moves;
    for (int i = 0; i < board.Row(); ++i) {
        for (int j = 0; j < board.Column(); ++j) {
            // One cell can add up to three moves: right, down and tap. The fixed scan order gives
            // the same list for the same board.
            AddSwaps(board, moves, i, j);
            AddTap(board, moves, i, j);
        }
    }
    return moves;
}

// Swaps to the right and downwards only: the other two are the same swaps
// seen from the partner.
void AutoMoves::AddSwaps(Board& board, std::vector<AutoMove>& moves, int i, int j) {
    Node* cell = board.GetNode(i, j);
    Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || !Free(board, *piece) || !piece->CanSwap()) return;
    const bool lesson = InLesson(board);
    for (const auto& [di, dj] : std::array{std::pair{0, 1}, std::pair{1, 0}}) {
        Node* next = Neighbour(*cell, di, dj);
        Item* partner = next ? next->item.get() : nullptr;
        if (!partner || !Free(board, *partner) || !partner->CanSwap()) continue;
        // Each piece has already agreed to be swapped by itself; this asks the board about the two
        // as a pair.
        if (!board.CanSwap(*piece, *partner)) continue;
        if (piece->IsMonster() && partner->IsMonster()) continue;
        if (lesson && !(Item::IsHelpPoint(*cell) && Item::IsHelpPoint(*next))) continue;
        AutoMove move;
        move.i = i;
        move.j = j;
        move.di = di;
        move.dj = dj;
        // The question is put to both pieces, and one yes is enough. It is asked before the trial,
        // while the pieces still hold their own cells.
        move.combination = SpecialSwap(*piece, *partner) || SpecialSwap(*partner, *piece);
        std::set<int> cells;
        {
            // The inner block ends the trial right after the reading, so the links are back in
            // place before the move is dropped or stored.
            const TrialSwap trial(*piece, *partner);
            ReadLines(*cell, move, cells);
            ReadLines(*next, move, cells);
        }
        // A combination is kept without a line, with lineCells empty and longestLine 0. An
        // ordinary swap needs at least one matched cell.
        if (!move.combination && cells.empty()) continue;
        // The set is sorted, which gives lineCells its ascending board order.
        move.lineCells.assign(cells.begin(), cells.end());
        moves.push_back(std::move(move));
    }
}

void AutoMoves::AddTap(Board& board, std::vector<AutoMove>& moves, int i, int j) {
    if (InLesson(board)) return;
    Node* cell = board.GetNode(i, j);
    Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || !Fires(*piece) || !Free(board, *piece)) return;
    AutoMove move;
    move.kind = AutoMove::Kind::Tap;
    move.i = i;
    move.j = j;
    // The tap is listed whatever the answer here; the flag just records how it has to be pressed.
    move.singlePress = piece->CanSingleClick();
    moves.push_back(std::move(move));
}

}  // namespace crumble
