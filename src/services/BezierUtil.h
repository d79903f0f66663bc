#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace crumble {

// Points along a quadratic Bezier curve (three control points), for the
// curved flights of collected things such as the gift box.
class BezierUtil {
public:
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2. Quadratic, whatever the name says.
    static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);

    // The points at t = i / segament for i = 1 .. segament: p0 is left out (the
    // mover is there already) and the last point is p2. None for segament <= 0.
    static std::vector<Vector3> GetPath(int segament, Vector3 p0, Vector3 p1, Vector3 p2);
};

}  // namespace crumble
