#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace crumble {

class Canvas;
class Graphic;
class VerticalSoftFade;

// The graphics of one sorting canvas in drawing order, each with what the
// objects above it give: the canvas groups' alpha and raycast switch, and the
// clip of the masks (in screen pixels from the bottom-left). The drawing and
// the pointer's raycast walk the same batches, so the pointer always finds
// what is drawn on top.
//
// A VerticalSoftFade on an object of the canvas fades that object's subtree
// (a scroll view's content): the batch marks where the subtree's drawing
// starts, for the fade to take its backdrop, and where it ends, for the fade
// to draw. The canvas drives it, so the component itself stays switched off
// (else the world cameras would draw it too).
struct CanvasBatch {
    struct Entry {
        enum class Kind { Graphic, FadeStart, FadeEnd };
        Kind kind = Kind::Graphic;
        VerticalSoftFade* fade = nullptr;  // for the fade marks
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
    // The root canvases (no canvas above them) of active objects, in
    // hierarchy order: the walk starts at them instead of at every object of
    // the scene.
    static std::vector<Canvas*> RootCanvases();
};

}  // namespace crumble
