#pragma once

#include <array>

#include "platform/core/Math.h"

namespace crumble {

class DrawContext;
class Sprite;
class Transform;

// Draws a sprite onto any four corners in the world, rasterised at a size
// near the one it shows at: the drawing skeletons and particles share.
// (SpriteRenderer does the same for its own object; this serves parts that are
// not sprite renderers.)
class SpriteQuad {
public:
    // The sprite's corners placed by its pivot at `offset` in the transform's
    // space, counter-clockwise from the bottom-left.
    static std::array<Vector3, 4> Corners(const Sprite& sprite, const Transform& transform,
                                          Vector2 offset = {});
    // The corners of the picture drawn `size` world units wide (its height
    // keeps the sprite's shape), centred on `centre`, upright.
    static std::array<Vector3, 4> Centred(const Sprite& sprite, Vector3 centre, float size);
    // Draws the sprite filling the corners (as Corners gives them), tinted.
    static void Draw(const DrawContext& context, Sprite& sprite,
                     const std::array<Vector3, 4>& corners, Color color);
};

}  // namespace crumble
