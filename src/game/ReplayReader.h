#pragma once

#include <string_view>

#include "game/Replay.h"
#include "platform/core/Result.h"

namespace crumble {

// Reads a replay file whole before anything is played, and refuses all of it
// at the first fault: a line that is not JSON, a header without a whole-number
// seed or a level, an event of an unknown type, without a whole frame number
// from 0 up or without two finite world coordinates, a frame before the one of
// the line above. Every error names the file and the line.
class ReplayReader {
public:
    // The playing field's size: the board's cells, `nodeSize` world units
    // each, centred on the origin.
    struct BoardExtent {
        int rows = 0;
        int columns = 0;
        float nodeSize = 2;
    };

    static Result<Replay> Read(std::string_view text, std::string_view where);
    // Every event lies on the board (its edge included).
    static Status CheckOnBoard(const Replay& replay, BoardExtent board, std::string_view where);
    // The same test for one point.
    static bool OnBoard(Vector2 world, BoardExtent board);
};

}  // namespace crumble
