/*
 * Works out one camera's world-to-pixel mapping once, at construction, so later camera changes
 * need a new context.
 */
#include "platform/render/DrawContext.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace crumble {

DrawContext::DrawContext(Renderer& renderer, const Camera& camera)
    : renderer_(&renderer),
      camera_(&camera),
      eye_(camera.transform().position().xy()),
      pixelsPerUnit_(camera.pixelsPerUnit()),
      rasterPixelsPerUnit_(camera.pixelsPerUnit() * renderer.pixelScale()) {
    const Rect r = camera.pixelRect();
    // Flips y from bottom-up to top-down: a centre at 150 in a height of 600 becomes 450.
    centre_ = {r.x + r.width / 2, static_cast<float>(renderer.height()) - (r.y + r.height / 2)};
}

}  // namespace crumble
