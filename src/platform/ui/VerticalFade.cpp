/*
 * Cuts a triangle list at the four heights where the mask's alpha ramps begin and end, drops the
 * pieces that read as transparent, and scales the alpha of the vertices. The constructor turns the
 * material's screen fractions into pixels. Apply then runs CutAlong once per height, which
 * rebuilds both lists, tests each triangle's centre with AlphaAt and scales vertices with
 * SoftAlphaAt. The two alpha functions differ just where a side has no range: AlphaAt steps
 * between 0 and 1 there.
 */
#include "platform/ui/VerticalFade.h"

#include <algorithm>
#include <array>

#include "platform/ui/UIMaterial.h"

namespace crumble {
namespace {

using Vertex = Renderer::Vertex;

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv, b.uv, t)};
}

// The part of a convex polygon on one side of the line y = cut.
std::vector<Vertex> ClipSide(const std::vector<Vertex>& polygon, float cut, bool above) {
    std::vector<Vertex> out;
    // Points on the line belong to both sides, so the two halves meet without a gap.
    auto inside = [&](const Vertex& v) { return above ? v.position.y <= cut : v.position.y >= cut; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The ends lie on different sides, so their heights differ and the divisor isn't zero.
            // From y 10 to y 30 with the cut at 15, t is 0.25.
            const float t = (cut - a.position.y) / (b.position.y - a.position.y);
            out.push_back(Between(a, b, t));
        }
    }
    return out;
}

void AddFan(const std::vector<Vertex>& polygon, std::vector<Vertex>& vertices,
            std::vector<int>& indices) {
    if (polygon.size() < 3) return;
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    // A fan fits because clipped triangles stay convex: four points starting at index 6 give (6,
    // 7, 8) and (6, 8, 9).
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
}

void CutAlong(float cut, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    std::vector<Vertex> outVertices;
    std::vector<int> outIndices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::vector<Vertex> triangle{vertices[static_cast<std::size_t>(indices[i])],
                                           vertices[static_cast<std::size_t>(indices[i + 1])],
                                           vertices[static_cast<std::size_t>(indices[i + 2])]};
        const auto [low, high] = std::minmax({triangle[0].position.y, triangle[1].position.y,
                                              triangle[2].position.y});
        // Touching the line isn't crossing it, so such a triangle passes whole.
        if (high <= cut || low >= cut) {
            AddFan(triangle, outVertices, outIndices);
            continue;
        }
        AddFan(ClipSide(triangle, cut, true), outVertices, outIndices);
        AddFan(ClipSide(triangle, cut, false), outVertices, outIndices);
    }
    vertices = std::move(outVertices);
    indices = std::move(outIndices);
}

}  // namespace

VerticalFade::VerticalFade(const UIMaterial& material, float screenHeight)
    : bandTop_(material.GetFloat("_yMin") * screenHeight),
      bandBottom_(material.GetFloat("_yMax") * screenHeight),
      rangeTop_(std::max(0.0f, material.GetFloat("_yRangeTop") * screenHeight)),
      rangeBottom_(std::max(0.0f, material.GetFloat("_yRangeBottom") * screenHeight)) {}

float VerticalFade::SoftAlphaAt(float y) const {
    // With the band at 200 and a range of 50, the factor is 0 at 150, 0.5 at 175 and 1 from 200
    // down.
    const float top = rangeTop_ > 0 ? std::clamp((y - bandTop_) / rangeTop_ + 1, 0.0f, 1.0f) : 1.0f;
    const float bottom =
        rangeBottom_ > 0 ? std::clamp((bandBottom_ - y) / rangeBottom_ + 1, 0.0f, 1.0f) : 1.0f;
    return std::min(top, bottom);
}

float VerticalFade::AlphaAt(float y) const {
    const float top = rangeTop_ > 0 ? std::clamp((y - bandTop_) / rangeTop_ + 1, 0.0f, 1.0f)
                                    : (y >= bandTop_ ? 1.0f : 0.0f);
    const float bottom = rangeBottom_ > 0
                             ? std::clamp((bandBottom_ - y) / rangeBottom_ + 1, 0.0f, 1.0f)
                             : (y <= bandBottom_ ? 1.0f : 0.0f);
    return std::min(top, bottom);
}

void VerticalFade::Apply(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    // Without a range two cuts coincide, and the second finds nothing to split.
    const std::array<float, 4> cuts{bandTop_ - rangeTop_, bandTop_, bandBottom_,
                                    bandBottom_ + rangeBottom_};
    for (const float cut : cuts) CutAlong(cut, vertices, indices);
    // A side without a fade is a hard edge: pieces beyond it go whole, and
    // the vertices on it keep their alpha.
    std::vector<int> kept;
    kept.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // After the cuts no piece crosses a line, so its centre speaks for all of it; corners on a
        // hard edge would read 1 from either side.
        const float centre = (vertices[static_cast<std::size_t>(indices[i])].position.y +
                              vertices[static_cast<std::size_t>(indices[i + 1])].position.y +
                              vertices[static_cast<std::size_t>(indices[i + 2])].position.y) /
                             3;
        if (AlphaAt(centre) <= 0) continue;
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    indices = std::move(kept);
    // Vertices of dropped triangles stay in the list, but no index refers to them.
    for (Vertex& v : vertices) {
        v.color.a *= SoftAlphaAt(v.position.y);
    }
}

}  // namespace crumble
