#pragma once

#include <vector>

#include "autoplay/AutoMove.h"
#include "game/Replay.h"
#include "platform/core/Math.h"

namespace crumble {

class Board;

// The pointer events that make a move, as a finger would: a swap is a press on
// the piece, a drag across to the partner in two steps and a release there, a
// frame each; a tap is one press and release, or two in quick succession
// when the piece has a neighbour it could be dragged to.
class MoveGesture {
public:
    struct Step {
        int frame = 0;  // frames after the gesture's first
        ReplayEvent::Type type = ReplayEvent::Type::Down;
        Vector3 world;
    };

    static std::vector<Step> For(const Board& board, const AutoMove& move);
    // Frames from the gesture's first to just after its last event.
    static int Length(const std::vector<Step>& steps);
};

}  // namespace crumble
