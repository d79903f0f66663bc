#pragma once

#include "platform/core/Math.h"

namespace crumble::art {

// Small boards laid from the generated pictures the way the board lays
// them: tiles, the frame pieces at the tile's offsets, frame bars, markers,
// blockers and pieces, so the sheet shows whether the art fits together.
class BoardSample {
public:
    // Lays every sample in the world from (0, 0) right and down; returns the
    // size of the area they take, in world units.
    static Vector2 LayAll();
};

}  // namespace crumble::art
