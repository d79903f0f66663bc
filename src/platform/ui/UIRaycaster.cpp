/*
 * Walks the canvas batches and their entries backwards, against the drawing order, so the first
 * graphic to pass every test is the top-most.
 */
#include "platform/ui/UIRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBatch.h"
#include "platform/ui/Graphic.h"

namespace crumble {

std::optional<RaycastResult> UIRaycaster::Raycast(Vector2 screen) {
    const std::vector<CanvasBatch> batches = CanvasBatch::Collect();
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        for (auto entry = batch->entries.rbegin(); entry != batch->entries.rend(); ++entry) {
            if (entry->kind != CanvasBatch::Entry::Kind::Graphic) continue;
            Graphic& graphic = *entry->graphic;
            if (!entry->blocksRaycasts || !graphic.raycastTarget()) continue;
            // An entry without a clip passes; one with a clip must hold the point.
            if (entry->clip && !entry->clip->Contains(screen)) continue;
            if (!graphic.ContainsScreenPoint(screen, *batch->root)) continue;
            // The plane comes from the batch's root canvas, the sorting order from its own canvas.
            return RaycastResult{&graphic.gameObject(), &graphic, screen,
                                 batch->root->ScreenToWorldPoint(screen),
                                 batch->canvas->sortingOrder()};
        }
    }
    return std::nullopt;
}

}  // namespace crumble
