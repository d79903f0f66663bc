#include "platform/ui/RaycastMemo.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBatch.h"
#include "platform/ui/InterfaceChanges.h"

namespace crumble {

std::vector<RaycastMemo::RootCanvas> RaycastMemo::RootCanvases() {
    std::vector<RootCanvas> roots;
    for (Canvas* canvas : CanvasBatch::RootCanvases()) {
        const Camera* camera = canvas->drawingCamera();
        roots.push_back({canvas, camera, camera ? camera->pixelRect() : Rect{}});
    }
    return roots;
}

std::optional<RaycastResult> RaycastMemo::Raycast(Vector2 screen) {
    std::vector<RootCanvas> roots = RootCanvases();
    if (kept_ && screen == screen_ && InterfaceChanges::count() == changes_ && roots == roots_)
        return hit_;
    hit_ = UIRaycaster::Raycast(screen);
    kept_ = true;
    screen_ = screen;
    changes_ = InterfaceChanges::count();
    roots_ = std::move(roots);
    return hit_;
}

}  // namespace crumble
