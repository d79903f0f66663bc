#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/PixelBuffer.h"

namespace crumble {

// A 32-bit picture in memory that triangles are drawn into directly: where
// each 8-bit channel sits in a pixel, where the game's pixels land on it, and
// the rectangle of its pixels that drawing may touch.
struct RasterTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int shiftR = 0, shiftG = 8, shiftB = 16, shiftA = 24;
    bool hasAlpha = true;
    Vector2 offset;             // where the game's pixel (0, 0) lands, in real pixels
    Vector2 scale{1, 1};        // real pixels per game pixel
    int left = 0, top = 0;      // the pixels drawing may touch: left..right-1,
    int right = 0, bottom = 0;  // top..bottom-1
};

struct RasterCorner {
    Vector2 position;  // game pixels from the top-left
    Rgba8 color;       // multiplies the texel
    Vector2 uv;        // 0..1 across the texture, from its top-left
};

// How a pixel drawn mixes with what is under it, as SDL's blend modes of the
// same names do it (so triangles drawn here and pictures SDL copies agree).
enum class RasterBlend { Replace, Alpha };

// Draws textured triangles the way a graphics card does: a pixel is drawn when
// its centre lies inside the triangle, by the top-left rule on the edges (so
// triangles that share an edge neither overlap nor leave a gap), and shows the
// texel under its centre (nearest, unfiltered) times the colour interpolated
// there. Corners are placed on a 1/256-pixel grid first, as a card's are, so
// two computations of one shared corner that differ in their last bits meet.
class TriangleRaster {
public:
    // No texels draws the plain colours.
    TriangleRaster(const RasterTarget& target, const PixelBuffer* texels, RasterBlend blend);

    // False when a corner lies beyond where the grid reaches (millions of
    // pixels off the screen) or is not a number; nothing is drawn then.
    bool Draw(const RasterCorner& a, const RasterCorner& b, const RasterCorner& c) const;

private:
    struct Point {
        std::int64_t x, y;  // 1/256 pixel
    };
    bool Place(Vector2 position, Point& placed) const;
    Rgba8 Texel(double x, double y) const;  // x, y in texels
    void Put(std::uint8_t* pixel, Rgba8 color, Rgba8 texel) const;

    const RasterTarget& target_;
    const PixelBuffer* texels_;
    RasterBlend blend_;
};

}  // namespace crumble
