#pragma once

#include "platform/core/Math.h"

namespace crumble {

class Camera;
class Renderer;

// What a drawable needs to draw itself through one camera: the renderer and
// the mapping from world space to the renderer's pixels (top-left origin).
class DrawContext {
public:
    DrawContext(Renderer& renderer, const Camera& camera);

    Renderer& renderer() const { return *renderer_; }
    const Camera& camera() const { return *camera_; }

    Vector2 WorldToPixel(Vector3 world) const {
        return {centre_.x + (world.x - eye_.x) * pixelsPerUnit_,
                centre_.y - (world.y - eye_.y) * pixelsPerUnit_};
    }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Real output pixels per world unit: the density to rasterise pictures at.
    float rasterPixelsPerUnit() const { return rasterPixelsPerUnit_; }

private:
    Renderer* renderer_;
    const Camera* camera_;
    Vector2 eye_;
    Vector2 centre_;  // the viewport's centre in renderer pixels
    float pixelsPerUnit_;
    float rasterPixelsPerUnit_;
};

}  // namespace crumble
