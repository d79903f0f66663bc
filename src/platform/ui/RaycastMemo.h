#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIRaycaster.h"

namespace crumble {

class Camera;
class Canvas;

// The pointer's last raycast, kept while nothing it read can have changed:
// the same screen point, the same interface change count (InterfaceChanges),
// and the same root canvases in the same order, drawn by the same cameras
// over the same screen areas. A pointer at rest over an idle interface then
// costs no walk of the canvases, and a change under it is found in the frame
// it shows.
//
// Ask it right after the canvas update (CanvasUpdate::Run), which lays out
// and counts what changed since the last one; a raycast in the middle of a
// frame goes to UIRaycaster itself.
class RaycastMemo {
public:
    std::optional<RaycastResult> Raycast(Vector2 screen);

private:
    struct RootCanvas {
        Ref<Canvas> canvas;
        Ref<const Camera> camera;
        Rect area;  // the camera's pixels; empty for an overlay

        bool operator==(const RootCanvas& other) const {
            return canvas == other.canvas && camera == other.camera && area == other.area;
        }
    };
    // Whether these root canvases are the kept ones, drawn as they were;
    // the kept handles are read, and no new ones are made.
    bool SameRoots(const std::vector<Canvas*>& canvases) const;
    void KeepRoots(const std::vector<Canvas*>& canvases);

    bool kept_ = false;
    Vector2 screen_;
    std::uint64_t changes_ = 0;
    std::vector<RootCanvas> roots_;
    std::optional<RaycastResult> hit_;
};

}  // namespace crumble
