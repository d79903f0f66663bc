/*
 * Answers a raycast from the last result while the screen point, the change count and the root
 * canvases all match, and otherwise casts again and stores all of them anew. A miss is kept like a
 * hit, which is why a separate flag tells whether anything has been stored.
 */
#include "platform/ui/RaycastMemo.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBatch.h"
#include "platform/ui/InterfaceChanges.h"

namespace crumble {

bool RaycastMemo::SameRoots(const std::vector<Canvas*>& canvases) const {
    // Equal sizes are needed before the kept roots can be read by the same index.
    if (canvases.size() != roots_.size()) return false;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        const Camera* camera = canvases[i]->drawingCamera();
        const RootCanvas& kept = roots_[i];
        if (kept.canvas.get() != canvases[i] || kept.camera.get() != camera ||
            !(kept.area == (camera ? camera->pixelRect() : Rect{})))
            return false;
    }
    return true;
}

void RaycastMemo::KeepRoots(const std::vector<Canvas*>& canvases) {
    roots_.clear();
    for (Canvas* canvas : canvases) {
        const Camera* camera = canvas->drawingCamera();
        roots_.push_back({canvas, camera, camera ? camera->pixelRect() : Rect{}});
    }
}

std::optional<RaycastResult> RaycastMemo::Raycast(Vector2 screen) {
    const std::vector<Canvas*> canvases = CanvasBatch::RootCanvases();
    if (kept_ && screen == screen_ && InterfaceChanges::count() == changes_ && SameRoots(canvases))
        return hit_;
    KeepRoots(canvases);
    hit_ = UIRaycaster::Raycast(screen);
    kept_ = true;
    screen_ = screen;
    // Read after the cast, so changes noted during it do not force another one next time.
    changes_ = InterfaceChanges::count();
    return hit_;
}

}  // namespace crumble
