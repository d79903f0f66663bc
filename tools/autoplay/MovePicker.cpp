/*
 * Scores the legal moves by a weighted sum and sorts them, best first. Ranked gives each move its
 * fixed worth from the board and the level's open targets, adds one random draw and sorts; Pick
 * takes the front of that order. The random state is the only thing carried from one call to the
 * next, so the order and number of calls, and the length of each move list, decide what later
 * calls draw.
 */
#include "autoplay/MovePicker.h"

#include <algorithm>

#include "board/Board.h"
#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "pieces/Item.h"
#include "pieces/Jelly.h"
#include "pieces/Lock.h"
#include "pieces/Node.h"
#include "pieces/Oil.h"

namespace crumble {
namespace {

// The weights share one scale on which a plain cell of a line counts 1, so changing one shifts its
// balance against the rest.
constexpr double kColourPieceWorth = 20;  // a line of five
constexpr double kBombWorth = 12;         // a crossing
constexpr double kLineBreakerWorth = 8;   // a line of four
constexpr double kCombinationWorth = 30;
constexpr double kTapWorth = 6;
constexpr double kWantedPieceWorth = 3;
constexpr double kMarkerWorth = 3;
constexpr double kBlockerWorth = 2;
constexpr double kBringDownWorth = 4;  // a cell cleared under a cat still to bring down
constexpr double kDepthWorth = 0.15;   // per row from the top
// The draw adds from 0 up to just under 1.5, so a move at 10 can pass one at 11.4 but not one at
// 11.5.
constexpr double kNoise = 1.5;

// A target whose amount has reached 0 no longer counts, so the weights shift as the level's goals
// are met. With no level loaded nothing is wanted.
bool Wanted(GameTargetType type) {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return false;
    return std::any_of(
        level->gameTargetData.begin(), level->gameTargetData.end(),
        [&](const auto& target) { return target->type == type && target->amount > 0; });
}

bool WantedColour(int colour) {
    const LevelLoader* level = LevelLoader::Instance();
    if (!level) return false;
    return std::any_of(level->gameTargetData.begin(), level->gameTargetData.end(),
                       [&](const auto& target) {
                           return target->type == GameTargetType::Cookie && target->amount > 0 &&
                                  target->color == colour;
                       });
}

bool Blocker(const Item& piece) {
    return piece.IsStone() || piece.IsHardStone() || piece.IsChocolate() || piece.IsCoconut() ||
           piece.IsFireflyBox() || piece.IsFactory() || piece.IsCake() || piece.IsMoveStaticStone();
}

// Whether a cat stands above the cell in its column: clearing the cell lets
// the cat fall one row nearer the bottom.
bool UnderACat(const Node& cell) {
    // The walk goes on past cells without a piece up to the top of the column, so a cat any number
    // of rows above counts.
    for (const Node* above = cell.TopNeighbor(); above; above = above->TopNeighbor()) {
        if (const Item* piece = above->item.get(); piece && piece->IsCollectable()) return true;
    }
    return false;
}

// What clearing one cell of a line is worth beyond the piece itself.
double CellWorth(const Node& cell, bool bringsCatsDown) {
    double worth = 0;
    if (bringsCatsDown && UnderACat(cell)) worth += kBringDownWorth;
    if (const Item* piece = cell.item.get(); piece && WantedColour(piece->color))
        worth += kWantedPieceWorth;
    // Markers add up: a cell with both jelly and a lock gains 6.
    if (cell.jelly && cell.jelly->type != JellyType::None) worth += kMarkerWorth;
    if (cell.lockScript && cell.lockScript->type != LockType::None) worth += kMarkerWorth;
    if (cell.oil && cell.oil->type != OilType::None) worth += kMarkerWorth;
    // A blocker counts once for each line cell it touches, so one in the inner corner of a
    // crossing adds 2 twice.
    for (const Node* side :
         {cell.TopNeighbor(), cell.BottomNeighbor(), cell.leftNeighbor(), cell.RightNeighbor()}) {
        const Item* piece = side ? side->item.get() : nullptr;
        if (piece && Blocker(*piece)) worth += kBlockerWorth;
    }
    return worth;
}

// The first match wins, so the cases don't add up: a crossing with an arm of four is worth 12, not
// 20, and a line of five outranks a crossing.
double SpecialWorth(const AutoMove& move) {
    if (move.longestLine >= 5) return kColourPieceWorth;
    if (move.crossing) return kBombWorth;
    if (move.longestLine == 4) return kLineBreakerWorth;
    return 0;
}

}  // namespace

double MovePicker::Worth(Board& board, const AutoMove& move) {
    const bool wantsSpecials = Wanted(GameTargetType::Bomb) || Wanted(GameTargetType::Line) ||
                               Wanted(GameTargetType::Same);
    const bool bringsCatsDown = Wanted(GameTargetType::Cat);
    double worth = kDepthWorth * move.i;
    // A tap has no line to score, so it ends here: on row 4 it is worth 0.6 + 6 = 6.6.
    if (move.kind == AutoMove::Kind::Tap) return worth + kTapWorth;
    if (move.combination) worth += kCombinationWorth;
    // While a target asks for special pieces, making one counts double. A line of four plain cells
    // on row 4 is worth 0.6 + 8 + 4 = 12.6, or 20.6 when doubled.
    worth += SpecialWorth(move) * (wantsSpecials ? 2 : 1);
    for (int index : move.lineCells) {
        worth += 1;
        const int columns = board.Column();
        // Line cells are numbered row by row: with 9 columns, index 21 is row 2, column 3.
        if (const Node* cell = board.GetNode(index / columns, index % columns))
            worth += CellWorth(*cell, bringsCatsDown);
    }
    return worth;
}

std::optional<AutoMove> MovePicker::Pick(Board& board, const std::vector<AutoMove>& moves) {
    std::vector<AutoMove> ranked = Ranked(board, moves);
    if (ranked.empty()) return std::nullopt;
    return std::move(ranked.front());
}

std::vector<AutoMove> MovePicker::Ranked(Board& board, const std::vector<AutoMove>& moves) {
    std::vector<std::pair<double, const AutoMove*>> worths;
    worths.reserve(moves.size());
    // One draw per move, in list order, so the same seed gives the same ranking only if the moves
    // are listed in the same order. The pointers refer to the caller's list, which must stay
    // unchanged until the copies are made below.
    for (const AutoMove& move : moves)
        worths.emplace_back(Worth(board, move) + kNoise * Noise(), &move);
    // Stable, so of equal worths the earlier listed comes first.
    std::stable_sort(worths.begin(), worths.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<AutoMove> ranked;
    ranked.reserve(worths.size());
    for (const auto& [worth, move] : worths) ranked.push_back(*move);
    return ranked;
}

// splitmix64: small, fast and the same on every machine.
double MovePicker::Noise() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 11 bits leaves 53, which a double holds exactly, so the scaled result can't round
    // up to 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace crumble
