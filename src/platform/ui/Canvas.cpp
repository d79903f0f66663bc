/*
 * Works out which camera, scale and screen area a tree of canvases uses, and fits the root's
 * rectangle to them. Camera, scale and mapping queries climb to the root first, so nested canvases
 * share its settings. The camera is cached on the root by drawingCamera, and the area, mapping and
 * fitting code all go through it, with null meaning that world and screen coordinates are the
 * same.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/RectTransform.h"

namespace crumble {

Canvas::Canvas() {
    SkipUpdates();
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnCopied(const CopyMap& map) {
    worldCamera_ = map.Remap(worldCamera_);
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate::Run();
}

// ---------------------------------------------------------------------------
// The tree

Canvas* Canvas::ParentCanvas() const {
    // The search starts one step up, so that a canvas is not taken for its own parent.
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* at = this;
    while (Canvas* up = at->ParentCanvas()) at = up;
    return *at;
}

const Canvas& Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

// Stops at the first canvas that overrides sorting, or at the root, whose own flag then makes no
// difference.
const Canvas& Canvas::sortingCanvas() const {
    const Canvas* at = this;
    while (!at->overrideSorting_) {
        const Canvas* up = at->ParentCanvas();
        if (!up) break;
        at = up;
    }
    return *at;
}

// A set camera that is disabled or has no positive pixelsPerUnit gives way to the main camera.
// That value must be positive because Fit divides by it.
const Camera* Canvas::FindCamera() const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    const Camera* camera = worldCamera_.get();
    if (camera && camera->isActiveAndEnabled() && camera->pixelsPerUnit() > 0) return camera;
    camera = Camera::main();
    return camera && camera->pixelsPerUnit() > 0 ? camera : nullptr;
}

const Camera* Canvas::drawingCamera() const {
    const Canvas& root = rootCanvas();
    const Camera* kept = root.foundCamera_.get();
    // Finding no camera is a result worth keeping too: foundAny_ tells it from a camera that was
    // found and has since gone, which calls for a new search.
    const bool usable =
        root.cameraFound_ && (!root.foundAny_ || (kept && kept->isActiveAndEnabled()));
    if (!usable) {
        root.foundCamera_ = const_cast<Camera*>(root.FindCamera());
        root.foundAny_ = static_cast<bool>(root.foundCamera_);
        root.cameraFound_ = true;
    }
    return root.foundCamera_.get();
}

// ---------------------------------------------------------------------------
// Scaling and mapping

Rect Canvas::ScreenArea() const {
    if (const Camera* camera = drawingCamera()) return camera->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// For a 1440x1280 area and a 720x1280 reference the logs are 1 and 0, so match 0 gives 2, match 1
// gives 1 and match 0.5 about 1.41. Sizes that are not positive have no usable log and give 1.
float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.scaleMode_ == ScaleMode::ConstantPixelSize) return root.constantScale_;
    const Rect area = root.ScreenArea();
    const Vector2 reference = root.referenceResolution_;
    if (area.width <= 0 || area.height <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float byWidth = std::log2(area.width / reference.x);
    const float byHeight = std::log2(area.height / reference.y);
    const float match = std::clamp(root.match_, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
    const Canvas& root = rootCanvas();
    if (const Camera* camera = drawingCamera()) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, root.planeDistance_});
    }
    return {screen.x, screen.y, 0};
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    if (const Camera* camera = drawingCamera()) return camera->WorldToScreenPoint(world).xy();
    return world.xy();
}

// A 1440x2560 screen with a 720x1280 reference has factor 2: the rectangle becomes 720x1280 units,
// scaled by 2 as an overlay or by 0.02 under a camera with 100 pixels per unit.
void Canvas::Fit() {
    auto* rect = transform().As<RectTransform>();
    if (!rect || !isRootCanvas()) return;
    const float factor = scaleFactor();
    const Rect area = ScreenArea();
    if (factor <= 0) return;
    // With the pivot in the middle, the position set below is the rectangle's centre.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({area.width / factor, area.height / factor});

    Vector3 centre{area.x + area.width / 2, area.y + area.height / 2, 0};
    float unitScale = factor;  // world units per canvas unit
    if (const Camera* camera = drawingCamera()) {
        centre = camera->transform().position() + Vector3{0, 0, planeDistance_};
        unitScale = factor / camera->pixelsPerUnit();
    }
    rect->SetPosition(centre);
    rect->SetEulerAngles({0, 0, 0});
    // A root canvas may still sit under a plain object; dividing by its scale cancels it, so 0.02
    // under a parent scaled by 2 becomes 0.01. A zero scale is left out of the division.
    const Vector3 parentScale = rect->parent() ? rect->parent()->lossyScale() : Vector3::one();
    auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
    rect->SetLocalScale({divide(unitScale, parentScale.x), divide(unitScale, parentScale.y),
                         divide(unitScale, parentScale.z)});
    rect->Sync();
}

}  // namespace crumble
