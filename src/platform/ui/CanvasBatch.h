#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace crumble {

class Canvas;
class Graphic;

// The graphics of one sorting canvas in drawing order, each with what the
// objects above it give: the canvas groups' alpha and raycast switch, and the
// clip of the masks (in screen pixels from the bottom-left). The drawing and
// the pointer's raycast walk the same batches, so the pointer always finds
// what is drawn on top.
struct CanvasBatch {
    struct Entry {
        Graphic* graphic = nullptr;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool visible = true;  // false for a mask that hides its own graphic
        std::optional<Rect> clip;
    };

    Canvas* canvas = nullptr;  // the canvas that sorts the batch
    Canvas* root = nullptr;    // the root canvas: the mapping to the screen
    std::vector<Entry> entries;

    // Every active batch in drawing order, bottom first (Canvas.h).
    static std::vector<CanvasBatch> Collect();
};

}  // namespace crumble
