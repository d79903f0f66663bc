#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace crumble {

// An orthographic 2D camera. It looks down the z axis from its transform's
// position (cameras do not rotate), shows orthographicSize world units above
// and below its centre, and draws the render layers in its culling mask into
// its viewport. Cameras draw in depth order, lowest first; equal depths draw
// in creation order.
//
// Screen points are the game's screen pixels from the bottom-left corner
// (Screen.h); viewport rectangles are fractions of the screen.
class Camera : public Component {
public:
    enum class ClearFlags {
        SolidColor,  // fill the viewport with the background colour first
        Nothing,     // draw over what earlier cameras drew
    };

    Camera();

    // The camera marked main, else the first active, enabled camera; null when none.
    static Camera* main();
    // Active, enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    // --- projection ---
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    Rect rect() const { return viewport_; }
    void SetRect(Rect viewport) { viewport_ = viewport; }
    // The viewport in screen pixels.
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // --- drawing ---
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const;

    bool isMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

private:
    float orthographicSize_ = 5;
    Rect viewport_{0, 0, 1, 1};
    float depth_ = 0;
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    Color background_ = Color::FromRgba8(0x31, 0x4D, 0x79);
    std::uint32_t cullingMask_ = Layers::kEverything;
    bool main_ = false;
};

}  // namespace crumble
