/*
 * Works out where a sprite's four corners lie in the world and draws the sprite across them.
 * Corners and Centred both list them from the bottom-left, counter-clockwise, and Draw depends on
 * that order for its edge lengths and texture coordinates.
 */
#include "platform/anim/SpriteQuad.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace crumble {

std::array<Vector3, 4> SpriteQuad::Corners(const Sprite& sprite, const Transform& transform,
                                           Vector2 offset) {
    const Vector2 size = sprite.worldSize();
    const Vector2 pivot = sprite.pivot();
    // The pivot is a fraction of the size and lands on the offset: 2 units wide, pivot 0.25 and
    // offset 3 give left 2.5 and right 4.5.
    const float left = offset.x - pivot.x * size.x, right = offset.x + (1 - pivot.x) * size.x;
    const float bottom = offset.y - pivot.y * size.y, top = offset.y + (1 - pivot.y) * size.y;
    return {transform.TransformPoint({left, bottom, 0}),
            transform.TransformPoint({right, bottom, 0}), transform.TransformPoint({right, top, 0}),
            transform.TransformPoint({left, top, 0})};
}

std::array<Vector3, 4> SpriteQuad::Centred(const Sprite& sprite, Vector3 centre, float size) {
    const Vector2 own = sprite.worldSize();
    const float halfWidth = size / 2;
    // A sprite 2 by 1 drawn 4 wide gets half sizes 2 and 1. One without width is treated as
    // square, which avoids dividing by zero.
    const float halfHeight = own.x > 0 ? halfWidth * own.y / own.x : halfWidth;
    return {centre + Vector3(-halfWidth, -halfHeight, 0),
            centre + Vector3(halfWidth, -halfHeight, 0), centre + Vector3(halfWidth, halfHeight, 0),
            centre + Vector3(-halfWidth, halfHeight, 0)};
}

void SpriteQuad::Draw(const DrawContext& context, Sprite& sprite,
                      const std::array<Vector3, 4>& corners, Color color) {
    if (color.a <= 0) return;
    const Vector2 size = sprite.worldSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The scale comes from the bottom and left edges, so it includes whatever scaling the corners
    // already carry.
    const float scaleX = Vector3::Distance(corners[0], corners[1]) / size.x;
    const float scaleY = Vector3::Distance(corners[0], corners[3]) / size.y;
    // One step, from the larger scale, serves both axes, so the raster keeps the sprite's
    // proportions even when the quad is stretched one way.
    const float step = Sprite::RasterStep(std::max(scaleX, scaleY));
    if (step <= 0) return;
    const float density = context.rasterPixelsPerUnit() * step;
    const auto width = static_cast<int>(std::lround(size.x * density));
    const auto height = static_cast<int>(std::lround(size.y * density));
    // A very small sprite can round to zero pixels and is then not drawn.
    if (width <= 0 || height <= 0) return;
    const Texture* texture = sprite.TextureFor(context.renderer(), width, height);
    if (!texture) return;
    // Texture rows run downwards, so the bottom corners take v = 1 and the top ones v = 0.
    const Renderer::Vertex vertices[4] = {
        {context.WorldToPixel(corners[0]), color, {0, 1}},
        {context.WorldToPixel(corners[1]), color, {1, 1}},
        {context.WorldToPixel(corners[2]), color, {1, 0}},
        {context.WorldToPixel(corners[3]), color, {0, 0}},
    };
    context.renderer().DrawQuad(texture, vertices);
}

}  // namespace crumble
