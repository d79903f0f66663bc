#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/InterfaceChanges.h"

namespace crumble {

class RectTransform;

// The root of a tree of interface objects, and what draws it.
//
// A camera canvas (the default) lies on a plane in front of its camera (the
// main camera unless one is set), covers the camera's view and shares world
// coordinates with it: the corners of any rectangle under it are world points,
// so a piece on the board can fly to an icon on a bar. Without any camera it
// draws as an overlay. An overlay canvas's world is the screen itself, in
// screen pixels from the bottom-left corner.
//
// Canvases draw after every camera has drawn the world, root canvases (and
// nested ones that override sorting) by sorting order, lowest first; overlays
// after camera canvases; equal orders in hierarchy order. Inside a canvas its
// graphics draw in hierarchy order, parents before children. World sprites on
// the "UI" sorting layer draw among them: over every canvas whose order is at
// most theirs, under the others (SceneRenderer.h).
//
// The scaler sizes the canvas in reference units: with ScaleWithScreenSize a
// 720x1280 reference fills the screen, matched by width (0), height (1) or
// between, in log space; with ConstantPixelSize one unit is scaleFactor pixels.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();

    // Brings every canvas's layout and placement up to date now.
    static void ForceUpdateCanvases();

    // --- drawing ---
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) {
        if (mode != renderMode_) InterfaceChanges::Note();
        renderMode_ = mode;
        RefreshCamera();
    }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) {
        if (worldCamera_.get() != camera) InterfaceChanges::Note();
        worldCamera_ = camera;
        RefreshCamera();
    }
    // World units in front of the camera.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) {
        if (distance != planeDistance_) InterfaceChanges::Note();
        planeDistance_ = distance;
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        if (order != sortingOrder_) InterfaceChanges::Note();
        sortingOrder_ = order;
    }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) {
        if (on != overrideSorting_) InterfaceChanges::Note();
        overrideSorting_ = on;
    }

    // --- scaling ---
    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 size) { referenceResolution_ = size; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    // Screen pixels per canvas unit (the root canvas's).
    float scaleFactor() const;
    void SetScaleFactor(float factor) { constantScale_ = factor; }

    // --- the tree ---
    bool isRootCanvas() const;
    // The top canvas above this one (itself when it is a root).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The canvas that sorts this one: itself when it is a root or overrides
    // sorting, else the nearest one above that does.
    const Canvas& sortingCanvas() const;
    // The camera that draws the tree, or null for an overlay. Found once and
    // kept while it stays usable; the canvas update looks again every frame.
    const Camera* drawingCamera() const;
    void RefreshCamera() { cameraFound_ = false; }

    // --- mapping (through the root canvas) ---
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    // Sizes and places a root canvas's rectangle on its screen or camera view.
    void Fit();

protected:
    void Awake() override;
    void OnCopied(const CopyMap& map) override;

private:
    Canvas* ParentCanvas() const;
    const Camera* FindCamera() const;
    // The screen area the canvas covers: the camera's view or the whole screen.
    Rect ScreenArea() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{720, 1280};
    float match_ = 0;
    float constantScale_ = 1;
    // The camera found last; looking for the main camera walks every component.
    mutable Ref<Camera> foundCamera_;
    mutable bool cameraFound_ = false;
    mutable bool foundAny_ = false;  // it found a camera, not the overlay
};

}  // namespace crumble
