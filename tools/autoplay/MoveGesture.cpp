/*
 * Turns a chosen move into timed pointer events in world space, one a frame, placed by the
 * positions of the board's cells.
 */
#include "autoplay/MoveGesture.h"

#include "board/Board.h"
#include "pieces/Node.h"

namespace crumble {
namespace {

// A cell with no node gives the world origin rather than an error.
Vector3 CellPosition(const Board& board, int i, int j) {
    const Node* cell = board.GetNode(i, j);
    return cell ? cell->WorldPosition() : Vector3::zero();
}

}  // namespace

std::vector<MoveGesture::Step> MoveGesture::For(const Board& board, const AutoMove& move) {
    using Type = ReplayEvent::Type;
    const Vector3 from = CellPosition(board, move.i, move.j);
    if (move.kind == AutoMove::Kind::Tap) {
        std::vector<Step> steps{{0, Type::Down, from}, {1, Type::Up, from}};
        if (!move.singlePress) {
            steps.push_back({2, Type::Down, from});
            steps.push_back({3, Type::Up, from});
        }
        return steps;
    }
    const Vector3 to = CellPosition(board, move.i + move.di, move.j + move.dj);
    return {{0, Type::Down, from},
            {1, Type::Move, (from + to) * 0.5f},
            {2, Type::Move, to},
            {3, Type::Up, to}};
}

// Relies on the last step carrying the highest frame: a swap ends on frame 3, so its length is 4.
int MoveGesture::Length(const std::vector<Step>& steps) {
    return steps.empty() ? 0 : steps.back().frame + 1;
}

}  // namespace crumble
