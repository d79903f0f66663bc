/*
 * Samples a quadratic curve at evenly spaced values of t, so the distance between neighbouring
 * points can vary.
 */
#include "services/BezierUtil.h"

namespace crumble {

Vector3 BezierUtil::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vector3> BezierUtil::GetPath(int segament, Vector3 p0, Vector3 p1, Vector3 p2) {
    std::vector<Vector3> path;
    if (segament <= 0) return path;
    path.reserve(static_cast<std::size_t>(segament));
    for (int i = 1; i <= segament; ++i) {
        // With 4 segments t is 0.25, 0.5, 0.75 and exactly 1.
        const float t = static_cast<float>(i) / static_cast<float>(segament);
        path.push_back(CalculateCubicBezierPoint(t, p0, p1, p2));
    }
    return path;
}

}  // namespace crumble
