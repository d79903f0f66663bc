/*
 * Places a sprite's rectangle in the world through the object's transform and draws it as one
 * textured quad. Draw measures the transformed corners to learn the real scale, picks a raster
 * size from it, gets a texture of that size from the sprite, and maps the corners to pixels.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"

namespace crumble {
SpriteRenderer::SpriteRenderer() {
    SkipUpdates();
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    if (!sprite_) {
        const Vector3 p = transform().position();
        return {p, p, p, p};
    }
    const Vector2 size = sprite_->worldSize();
    const Vector2 pivot = sprite_->pivot();
    // The pivot sits at the local origin: a picture 2 units wide with pivot 0.5 runs from -1 to 1,
    // and with pivot 0 from 0 to 2.
    const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    const Transform& t = transform();
    return {t.TransformPoint({left, bottom, 0}), t.TransformPoint({right, bottom, 0}),
            t.TransformPoint({right, top, 0}), t.TransformPoint({left, top, 0})};
}

void SpriteRenderer::Draw(const DrawContext& context) {
    if (!sprite_ || color_.a <= 0) return;
    const auto corners = WorldCorners();
    const Vector2 size = sprite_->worldSize();
    // Edge lengths give the scale without the rotation and include whatever the whole transform
    // adds.
    const float scaleX = size.x > 0 ? Vector3::Distance(corners[0], corners[1]) / size.x : 0;
    const float scaleY = size.y > 0 ? Vector3::Distance(corners[0], corners[3]) / size.y : 0;
    // The larger scale serves both axes, so the raster keeps the picture's proportions and is fine
    // enough for the more stretched side.
    const float step = Sprite::RasterStep(std::max(scaleX, scaleY));
    if (step <= 0) return;

    const float density = context.rasterPixelsPerUnit() * step;
    // For example, 2 units at 64 pixels per unit and a step of 1.41 make 181 pixels.
    const auto w = static_cast<int>(std::lround(size.x * density));
    const auto h = static_cast<int>(std::lround(size.y * density));
    if (w <= 0 || h <= 0) return;
    const Texture* texture = sprite_->TextureFor(context.renderer(), w, h);
    if (!texture) return;

    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // within its own rectangle even when the pivot is off centre. v counts down from the top, so
    // the bottom corners normally take 1.
    const float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float vTop = flipY_ ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    const Renderer::Vertex vertices[4] = {
        {context.WorldToPixel(corners[0]), color_, {u0, vBottom}},
        {context.WorldToPixel(corners[1]), color_, {u1, vBottom}},
        {context.WorldToPixel(corners[2]), color_, {u1, vTop}},
        {context.WorldToPixel(corners[3]), color_, {u0, vTop}},
    };
    context.renderer().DrawQuad(texture, vertices);
}

}  // namespace crumble
