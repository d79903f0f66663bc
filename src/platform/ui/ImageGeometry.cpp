/*
 * Computes the vertices for each way of showing an image, with no state of its own. Positions have
 * y going up while the picture's v goes down, so the bottom edge has v = 1. Quads list their
 * corners from bottom left to top left, top right and bottom right. FilledRadial instead appends a
 * triangle fan to the caller's lists.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace crumble {
namespace {

constexpr float kTwoPi = 2 * kPi;

// The picture coordinate of a point of the rectangle.
Vector2 UvAt(Rect rect, Vector2 p) {
    // A rectangle without width or height maps to 0 here instead of dividing by zero.
    const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    const float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {u, 1 - v};
}

UIVertex At(Rect rect, Vector2 p, Color color) {
    return {p, color, UvAt(rect, p)};
}

// Where a ray from the centre at an angle leaves the rectangle.
Vector2 BoundaryPoint(Rect rect, float angle) {
    const Vector2 centre = rect.center();
    const float c = std::cos(angle), s = std::sin(angle);
    const float halfW = rect.width / 2, halfH = rect.height / 2;
    // Distances along the ray to the vertical and the horizontal sides; the nearer is where it
    // leaves. In a 200 by 100 rectangle at 45 degrees they are about 141 and 71, so it leaves
    // through the top, 50 right of the centre. A ray parallel to a pair of sides never meets them,
    // hence infinity.
    const float tx = std::abs(c) > 1e-6f ? halfW / std::abs(c) : INFINITY;
    const float ty = std::abs(s) > 1e-6f ? halfH / std::abs(s) : INFINITY;
    const float t = std::min(tx, ty);
    return {centre.x + c * t, centre.y + s * t};
}

float Wrap(float angle) {
    angle = std::fmod(angle, kTwoPi);
    // fmod keeps the sign, so -90 degrees has to be turned into 270.
    return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

ImageGeometry::Quad ImageGeometry::Simple(Rect r, Color color) {
    return {UIVertex{{r.x, r.y}, color, {0, 1}}, UIVertex{{r.x, r.y + r.height}, color, {0, 0}},
            UIVertex{{r.x + r.width, r.y + r.height}, color, {1, 0}},
            UIVertex{{r.x + r.width, r.y}, color, {1, 1}}};
}

std::vector<ImageGeometry::Quad> ImageGeometry::Sliced(Rect r, Edges border, Edges uv,
                                                       Color color) {
    const float across = border.left + border.right;
    // Borders too wide for the rectangle shrink in proportion: 30 and 10 in a width of 20 become
    // 15 and 5. The uv edges stay as they are, so corners are squeezed and not cropped.
    if (across > r.width && across > 0) {
        border.left *= r.width / across;
        border.right *= r.width / across;
    }
    const float upDown = border.bottom + border.top;
    if (upDown > r.height && upDown > 0) {
        border.bottom *= r.height / upDown;
        border.top *= r.height / upDown;
    }
    const float xs[4] = {r.x, r.x + border.left, r.x + r.width - border.right, r.x + r.width};
    const float us[4] = {0, uv.left, 1 - uv.right, 1};
    const float ys[4] = {r.y, r.y + border.bottom, r.y + r.height - border.top, r.y + r.height};
    const float vs[4] = {1, 1 - uv.bottom, uv.top, 0};
    std::vector<Quad> quads;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // A border of 0 leaves a column or row without area, so fewer than nine quads may come
            // back.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            quads.push_back(
                {UIVertex{{xs[col], ys[row]}, color, {us[col], vs[row]}},
                 UIVertex{{xs[col], ys[row + 1]}, color, {us[col], vs[row + 1]}},
                 UIVertex{{xs[col + 1], ys[row + 1]}, color, {us[col + 1], vs[row + 1]}},
                 UIVertex{{xs[col + 1], ys[row]}, color, {us[col + 1], vs[row]}}});
        }
    }
    return quads;
}

ImageGeometry::Quad ImageGeometry::FilledLinear(Rect r, bool horizontal, int origin, float amount,
                                                Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    Rect part = r;
    if (horizontal) {
        part.width = r.width * amount;
        // Origin 1 keeps the far side fixed: 0.3 of a width of 100 covers 70 to 100.
        if (origin == 1) part.x = r.x + r.width - part.width;
    } else {
        part.height = r.height * amount;
        if (origin == 1) part.y = r.y + r.height - part.height;
    }
    const Vector2 corners[4] = {{part.x, part.y},
                                {part.x, part.y + part.height},
                                {part.x + part.width, part.y + part.height},
                                {part.x + part.width, part.y}};
    // Coordinates are taken from the whole rectangle, so the cut uncovers part of the picture
    // instead of squashing all of it.
    return {At(r, corners[0], color), At(r, corners[1], color), At(r, corners[2], color),
            At(r, corners[3], color)};
}

void ImageGeometry::FilledRadial(Rect r, int origin, bool clockwise, float amount, Color color,
                                 std::vector<UIVertex>& vertices, std::vector<int>& indices) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    // Angles run counterclockwise from the right, as cos and sin take them, which is why clockwise
    // is the negative direction below.
    static constexpr float kStarts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStarts[std::clamp(origin, 0, 3)];
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTwoPi;

    // The sweep's two ends and every corner it passes, in sweep order.
    const float corner = std::atan2(r.height, r.width);
    std::vector<float> offsets{0};
    for (const float angle : {corner, kPi - corner, kPi + corner, kTwoPi - corner}) {
        // How far the sweep travels before reaching this corner. A clockwise quarter from the
        // bottom of a square starts at -90 degrees; the corner at 225 wraps from -315 to 45 and is
        // kept, while the others lie beyond 90. The offsets 0, 45 and 90 then make two triangles.
        // Without the corner, a straight edge would cut it off.
        const float offset = Wrap((angle - start) * direction);
        if (offset > 0 && offset < sweep) offsets.push_back(offset);
    }
    // The corners were visited by angle, not in sweep order. The end can follow unsorted, since
    // each kept offset is smaller than it.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    // The lists may already hold vertices, so indices count from here.
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back(At(r, r.center(), color));
    for (const float offset : offsets) {
        vertices.push_back(At(r, BoundaryPoint(r, start + direction * offset), color));
    }
    for (int i = 1; i < static_cast<int>(offsets.size()); ++i) {
        indices.insert(indices.end(), {centre, centre + i, centre + i + 1});
    }
}

Rect ImageGeometry::PreserveAspect(Rect r, Vector2 size, Vector2 pivot) {
    // Returned unchanged, as there is no ratio to keep and the divisions below need nonzero sizes.
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float pictureRatio = size.x / size.y;
    const float rectRatio = r.width / r.height;
    Rect out = r;
    // A relatively wider picture keeps the full width and loses height: 200 by 100 in a square of
    // 100 becomes 50 high, and a pivot of 0.5 moves it up by 25.
    if (pictureRatio > rectRatio) {
        out.height = r.width / pictureRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * pictureRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

}  // namespace crumble
