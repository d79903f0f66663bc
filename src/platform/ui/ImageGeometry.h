#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UIDrawContext.h"

namespace crumble {

// The meshes of an image, in its rectangle's space (y up). Texture
// coordinates run from the picture's top-left, so the rectangle's bottom-left
// corner shows the picture's bottom-left.
class ImageGeometry {
public:
    using Quad = std::array<UIVertex, 4>;  // bottom-left, top-left, top-right, bottom-right

    // Sizes along each side, in the rectangle's units or in fractions of the picture.
    struct Edges {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    // The whole picture over the rectangle.
    static Quad Simple(Rect rect, Color color);
    // Nine pieces: corners keep their size, edges stretch one way, the
    // middle both. Borders wider than the rectangle shrink to fit it.
    static std::vector<Quad> Sliced(Rect rect, Edges border, Edges uvBorder, Color color);
    // A part of the picture cut straight across, from one side: origin 0 is
    // the left (horizontal) or the bottom (vertical), 1 the other side.
    static Quad FilledLinear(Rect rect, bool horizontal, int origin, float amount, Color color);
    // A pie of the picture swept around the centre from one side (origin 0
    // bottom, 1 right, 2 top, 3 left), clockwise or not: a fan of triangles.
    static void FilledRadial(Rect rect, int origin, bool clockwise, float amount, Color color,
                             std::vector<UIVertex>& vertices, std::vector<int>& indices);

    // The largest rectangle of the picture's aspect inside rect, placed by the pivot.
    static Rect PreserveAspect(Rect rect, Vector2 pictureSize, Vector2 pivot);
};

}  // namespace crumble
