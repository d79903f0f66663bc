#include "platform/render/TriangleRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace crumble {
namespace {

constexpr std::int64_t kGrid = 256;          // grid steps per pixel
constexpr std::int64_t kCentre = kGrid / 2;  // a pixel's centre, from its top-left
// Corners further out than this (in real pixels) would overflow the edge
// sums below; no picture on a screen reaches there.
constexpr double kReach = 1 << 21;

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// One side of a triangle, from one corner to the next. Its sum at a point is
// twice the area of the triangle the side makes with the point: positive on
// the inside once the corners run clockwise on the screen.
struct Side {
    std::int64_t x0, y0, dx, dy;
    std::int64_t least;  // the smallest sum inside: 0 on a top or left side, else 1

    std::int64_t At(std::int64_t x, std::int64_t y) const { return dx * (y - y0) - dy * (x - x0); }
};

template <typename P>
Side SideFrom(const P& from, const P& to) {
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    // Clockwise on a screen whose y runs down, a top side runs right and a left side runs up.
    const bool topOrLeft = (dy == 0 && dx > 0) || dy < 0;
    return {from.x, from.y, dx, dy, topOrLeft ? 0 : 1};
}

// The channel of a pixel at `shift`.
int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

// The texel at `t` texels from a picture's edge, the edge ones beyond it.
int TexelIndex(double t, int size) {
    if (!(t > 0)) return 0;  // (not a number too)
    if (t >= size - 1) return size - 1;
    return static_cast<int>(t);
}

std::int64_t CeilDiv(std::int64_t n, std::int64_t d) {
    return -FloorDiv(-n, d);
}

// A channel of the corners' colours, weighted.
std::uint8_t Mix(const double (&weight)[3], std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    const double mixed = weight[0] * a + weight[1] * b + weight[2] * c;
    return static_cast<std::uint8_t>(std::clamp(std::lround(mixed), 0L, 255L));
}

}  // namespace

TriangleRaster::TriangleRaster(const RasterTarget& target, const PixelBuffer* texels,
                               RasterBlend blend)
    : target_(target), texels_(texels && !texels->empty() ? texels : nullptr), blend_(blend) {}

bool TriangleRaster::Place(Vector2 position, Point& placed) const {
    const double x = static_cast<double>(position.x) * target_.scale.x + target_.offset.x;
    const double y = static_cast<double>(position.y) * target_.scale.y + target_.offset.y;
    if (!(std::abs(x) < kReach) || !(std::abs(y) < kReach)) return false;
    placed = {std::llround(x * kGrid), std::llround(y * kGrid)};
    return true;
}

Rgba8 TriangleRaster::Texel(double x, double y) const {
    if (!texels_) return {255, 255, 255, 255};
    return texels_->At(TexelIndex(x, texels_->width()), TexelIndex(y, texels_->height()));
}

// SDL's blending, to the rounding: the texel times the colour, then over the
// pixel with straight alpha (or in its place).
void TriangleRaster::Put(std::uint8_t* pixel, Rgba8 color, Rgba8 texel) const {
    int r = texel.r * color.r / 255, g = texel.g * color.g / 255, b = texel.b * color.b / 255;
    const int a = texel.a * color.a / 255;
    std::uint32_t under = 0;
    std::memcpy(&under, pixel, sizeof under);
    const RasterTarget& t = target_;
    int da = t.hasAlpha ? Channel(under, t.shiftA) : 255;
    if (blend_ == RasterBlend::Alpha) {
        if (a == 0) return;
        if (a < 255) {
            const int rest = 255 - a;
            r = r * a / 255 + rest * Channel(under, t.shiftR) / 255;
            g = g * a / 255 + rest * Channel(under, t.shiftG) / 255;
            b = b * a / 255 + rest * Channel(under, t.shiftB) / 255;
            da = a + rest * da / 255;
        } else {
            da = 255;
        }
    } else {
        da = a;
    }
    const std::uint32_t colourBits = (0xFFu << t.shiftR) | (0xFFu << t.shiftG) |
                                     (0xFFu << t.shiftB) | (t.hasAlpha ? 0xFFu << t.shiftA : 0u);
    const std::uint32_t out = (under & ~colourBits) | static_cast<std::uint32_t>(r) << t.shiftR |
                              static_cast<std::uint32_t>(g) << t.shiftG |
                              static_cast<std::uint32_t>(b) << t.shiftB |
                              (t.hasAlpha ? static_cast<std::uint32_t>(da) << t.shiftA : 0u);
    std::memcpy(pixel, &out, sizeof out);
}

bool TriangleRaster::Draw(const RasterCorner& a, const RasterCorner& b,
                          const RasterCorner& c) const {
    Point p[3];
    if (!Place(a.position, p[0]) || !Place(b.position, p[1]) || !Place(c.position, p[2])) {
        return false;
    }
    const RasterCorner* corner[3] = {&a, &b, &c};
    std::int64_t area = SideFrom(p[0], p[1]).At(p[2].x, p[2].y);
    if (area == 0) return true;
    if (area < 0) {  // counter-clockwise: turned round, so every inside is positive
        std::swap(p[1], p[2]);
        std::swap(corner[1], corner[2]);
        area = -area;
    }
    // Side i lies opposite corner i, so its sum over the area is corner i's weight.
    const Side sides[3] = {SideFrom(p[1], p[2]), SideFrom(p[2], p[0]), SideFrom(p[0], p[1])};

    // The pixels whose centres lie within the triangle's bounds, clipped.
    const auto low = [](std::int64_t v) { return FloorDiv(v - kCentre + kGrid - 1, kGrid); };
    const auto high = [](std::int64_t v) { return FloorDiv(v - kCentre, kGrid); };
    const std::int64_t x0 =
        std::max<std::int64_t>(low(std::min({p[0].x, p[1].x, p[2].x})), target_.left);
    const std::int64_t x1 =
        std::min<std::int64_t>(high(std::max({p[0].x, p[1].x, p[2].x})), target_.right - 1);
    const std::int64_t y0 =
        std::max<std::int64_t>(low(std::min({p[0].y, p[1].y, p[2].y})), target_.top);
    const std::int64_t y1 =
        std::min<std::int64_t>(high(std::max({p[0].y, p[1].y, p[2].y})), target_.bottom - 1);
    if (x0 > x1 || y0 > y1) return true;

    const double perArea = 1.0 / static_cast<double>(area);
    const bool oneColour = a.color == b.color && a.color == c.color;
    const RasterCorner& k0 = *corner[0];
    const RasterCorner& k1 = *corner[1];
    const RasterCorner& k2 = *corner[2];
    // Texture coordinates in texels.
    const double w = texels_ ? texels_->width() : 1, h = texels_ ? texels_->height() : 1;
    const double tu[3] = {k0.uv.x * w, k1.uv.x * w, k2.uv.x * w};
    const double tv[3] = {k0.uv.y * h, k1.uv.y * h, k2.uv.y * h};
    // What each side's sum gains a pixel to the right, and its weight with it.
    std::int64_t rise[3];
    double weightStep[3];
    for (int i = 0; i < 3; ++i) {
        rise[i] = -sides[i].dy * kGrid;
        weightStep[i] = static_cast<double>(rise[i]) * perArea;
    }
    for (std::int64_t y = y0; y <= y1; ++y) {
        const std::int64_t cy = y * kGrid + kCentre, cx = x0 * kGrid + kCentre;
        // The run of pixels inside in this row: each side bounds one end of it.
        std::int64_t first = x0, last = x1;
        std::int64_t s[3];
        for (int i = 0; i < 3; ++i) {
            s[i] = sides[i].At(cx, cy);
            const std::int64_t lack = sides[i].least - s[i];  // what it lacks at x0
            if (rise[i] > 0) {
                first = std::max(first, x0 + CeilDiv(lack, rise[i]));
            } else if (rise[i] < 0) {
                last = std::min(last, x0 + FloorDiv(-lack, -rise[i]));
            } else if (lack > 0) {
                last = first - 1;
            }
        }
        if (first > last) continue;
        double weight[3];
        for (int i = 0; i < 3; ++i) {
            weight[i] = static_cast<double>(s[i] + rise[i] * (first - x0)) * perArea;
        }
        std::uint8_t* pixel = target_.pixels + y * target_.pitch + first * 4;
        for (std::int64_t x = first; x <= last; ++x, pixel += 4) {
            const double u = weight[0] * tu[0] + weight[1] * tu[1] + weight[2] * tu[2];
            const double v = weight[0] * tv[0] + weight[1] * tv[1] + weight[2] * tv[2];
            const Rgba8 color = oneColour ? k0.color
                                          : Rgba8{Mix(weight, k0.color.r, k1.color.r, k2.color.r),
                                                  Mix(weight, k0.color.g, k1.color.g, k2.color.g),
                                                  Mix(weight, k0.color.b, k1.color.b, k2.color.b),
                                                  Mix(weight, k0.color.a, k1.color.a, k2.color.a)};
            Put(pixel, color, Texel(u, v));
            for (int i = 0; i < 3; ++i) weight[i] += weightStep[i];
        }
    }
    return true;
}

}  // namespace crumble
