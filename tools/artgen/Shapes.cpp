/*
 * Computes outlines as plain lists of points: builders sample a curve or place corners, and the
 * other functions scale, move, turn, average or clip a finished list. Nothing is shared between
 * calls, and inputs are left untouched, so results can be chained freely, as when an ellipse is
 * built and then turned. Closed outlines do not repeat their first point; the last point joins
 * back to it. Angles are in degrees at the interface, and since y grows downwards, increasing
 * angles run clockwise on screen.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace crumble::art::shapes {
namespace {

constexpr double kPi = std::numbers::pi;

double Radians(double degrees) {
    return degrees * kPi / 180;
}

Point Lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Sutherland-Hodgman against one half-plane: keeps the points where
// `inside` holds, cutting edges where `cut` finds the crossing.
Polygon ClipHalf(const Polygon& polygon, const std::function<double(Point)>& side) {
    // An empty polygon skips the loop and comes back empty, so the modulo below never divides by
    // zero.
    Polygon kept;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point a = polygon[k];
        const Point b = polygon[(k + 1) % polygon.size()];
        const double sa = side(a);
        const double sb = side(b);
        if (sa >= 0) kept.push_back(a);
        // A point exactly on the edge counts as inside. The signs differ here, so sa - sb cannot
        // be zero; with sa = 3 and sb = -1 the crossing lies 0.75 of the way from a to b.
        if ((sa >= 0) != (sb >= 0)) kept.push_back(Lerp(a, b, sa / (sa - sb)));
    }
    return kept;
}

}  // namespace

Polygon Circle(Point centre, double radius, int points) {
    return Ellipse(centre, radius, radius, points);
}

Polygon Ellipse(Point centre, double rx, double ry, int points) {
    Polygon polygon;
    for (int k = 0; k < points; ++k) {
        // Sampling starts at the right of the centre and stops one step short of a full turn, so
        // the first point is not doubled.
        const double a = 2 * kPi * k / points;
        polygon.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return polygon;
}

Polygon Rounded(const Polygon& corners, double radius, int pointsPerCorner) {
    Polygon polygon;
    const std::size_t n = corners.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the
        // first corner.
        const Point prev = corners[(k + n - 1) % n];
        const Point here = corners[k];
        const Point next = corners[(k + 1) % n];
        // Both lengths are divided by below, so neighbouring corners must be distinct points.
        const double inLength = std::hypot(here.x - prev.x, here.y - prev.y);
        const double outLength = std::hypot(next.x - here.x, next.y - here.y);
        const Point in{(prev.x - here.x) / inLength, (prev.y - here.y) / inLength};
        const Point out{(next.x - here.x) / outLength, (next.y - here.y) / outLength};
        // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
        // would return NaN; the clamp prevents that.
        const double angle = std::acos(std::clamp(in.x * out.x + in.y * out.y, -1.0, 1.0));
        // The distance from the corner to where an arc of this radius touches each side: a right
        // angle gives the radius itself, a 60 degree corner with radius 10 gives about 17.3.
        // Capping it at half of each side keeps the cuts of neighbouring corners from overlapping
        // when the radius is too large.
        const double cut = std::min({radius / std::tan(angle / 2), inLength / 2, outLength / 2});
        const Point from{here.x + in.x * cut, here.y + in.y * cut};
        const Point to{here.x + out.x * cut, here.y + out.y * cut};
        // A quadratic curve through the corner is close to the arc and never bulges past it.
        for (int s = 0; s <= pointsPerCorner; ++s) {
            const double t = static_cast<double>(s) / pointsPerCorner;
            const Point a = Lerp(from, here, t);
            const Point b = Lerp(here, to, t);
            // Blending the two blends gives the quadratic curve, from the first cut at t = 0 to
            // the second at t = 1. Each corner adds pointsPerCorner + 1 points, and the straight
            // sides are simply the gaps between corners.
            polygon.push_back(Lerp(a, b, t));
        }
    }
    return polygon;
}

Polygon RoundedBox(Point centre, double halfWidth, double halfHeight, double radius) {
    const double l = centre.x - halfWidth;
    const double r = centre.x + halfWidth;
    const double t = centre.y - halfHeight;
    const double b = centre.y + halfHeight;
    return Rounded({{l, t}, {r, t}, {r, b}, {l, b}}, radius);
}

Polygon Regular(Point centre, double radius, int sides, double turnDegrees) {
    Polygon polygon;
    for (int k = 0; k < sides; ++k) {
        // Angle 0 points right, so -90 puts the first corner at the top.
        const double a = Radians(-90 + turnDegrees + 360.0 * k / sides);
        polygon.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return polygon;
}

Polygon Star(Point centre, double outer, double inner, int points) {
    Polygon polygon;
    for (int k = 0; k < 2 * points; ++k) {
        // Tips and notches alternate, tips on even k: five points make ten corners 36 degrees
        // apart, starting with a tip at the top.
        const double a = Radians(-90 + 180.0 * k / points);
        const double r = k % 2 == 0 ? outer : inner;
        polygon.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return polygon;
}

Polygon Heart(Point centre, double width) {
    // The classic heart curve spans 32 across and about 29 high; its middle sits at y -1.5.
    const double s = width / 32;
    Polygon polygon;
    constexpr int kPoints = 96;
    for (int k = 0; k < kPoints; ++k) {
        const double t = 2 * kPi * k / kPoints;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y up and the picture y down, hence the minus. At width 32 the bottom tip,
        // at curve y -17, lands 15.5 below the centre.
        polygon.push_back({centre.x + x * s, centre.y - (y + 1.5) * s});
    }
    return polygon;
}

Polygon Egg(Point centre, double halfWidth, double halfHeight) {
    Polygon polygon;
    constexpr int kPoints = 72;
    for (int k = 0; k < kPoints; ++k) {
        const double a = 2 * kPi * k / kPoints;
        const double up = -std::sin(a);  // 1 at the top
        // Below the middle the factor exceeds 1 and above it drops under 1, which moves the widest
        // part slightly below the centre and makes it about 1% wider than halfWidth.
        const double narrow = 1 - 0.16 * up;
        polygon.push_back(
            {centre.x + halfWidth * std::cos(a) * narrow, centre.y - halfHeight * up});
    }
    return polygon;
}

Polygon RingArc(Point centre, double inner, double outer, double fromDegrees, double toDegrees,
                int points) {
    Polygon polygon;
    for (int k = 0; k <= points; ++k) {
        const double a = Radians(fromDegrees + (toDegrees - fromDegrees) * k / points);
        polygon.push_back({centre.x + outer * std::cos(a), centre.y + outer * std::sin(a)});
    }
    // The inner arc runs backwards so that the two arcs join end to end; in the same direction the
    // outline would cross itself. The default 24 steps give 50 points.
    for (int k = points; k >= 0; --k) {
        const double a = Radians(fromDegrees + (toDegrees - fromDegrees) * k / points);
        polygon.push_back({centre.x + inner * std::cos(a), centre.y + inner * std::sin(a)});
    }
    return polygon;
}

Polygon Zigzag(Point from, Point to, int kinks, double swing) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // A unit vector at right angles to the line, so swing is a distance in pixels. The two ends
    // must differ, as their distance is the divisor.
    const Point across{-(to.y - from.y) / length, (to.x - from.x) / length};
    Polygon line{from};
    for (int k = 1; k <= kinks; ++k) {
        // Kinks are evenly spaced between the ends and alternate sides: three of them sit at 1/4,
        // 1/2 and 3/4 of the way. Zero kinks leaves a straight line.
        const Point along = Lerp(from, to, static_cast<double>(k) / (kinks + 1));
        const double side = (k % 2 == 0 ? -1 : 1) * swing;
        line.push_back({along.x + across.x * side, along.y + across.y * side});
    }
    line.push_back(to);
    return line;
}

Polygon Scaled(const Polygon& polygon, Point about, double factor) {
    return ScaledXY(polygon, about, factor, factor);
}

Polygon ScaledXY(const Polygon& polygon, Point about, double fx, double fy) {
    Polygon scaled;
    for (const Point p : polygon)
        scaled.push_back({about.x + (p.x - about.x) * fx, about.y + (p.y - about.y) * fy});
    return scaled;
}

Polygon Moved(const Polygon& polygon, double dx, double dy) {
    Polygon moved;
    for (const Point p : polygon) moved.push_back({p.x + dx, p.y + dy});
    return moved;
}

Polygon Turned(const Polygon& polygon, Point about, double degrees) {
    const double c = std::cos(Radians(degrees));
    const double s = std::sin(Radians(degrees));
    Polygon turned;
    for (const Point p : polygon) {
        const double x = p.x - about.x;
        const double y = p.y - about.y;
        // A positive angle turns clockwise on screen: at 90 degrees a point to the right of the
        // pivot moves directly below it.
        turned.push_back({about.x + x * c - y * s, about.y + x * s + y * c});
    }
    return turned;
}

// This is the mean of the points, not the centre of the area, so densely sampled stretches such as
// rounded corners weigh more. It expects at least one point, since it divides by the count.
Point Centre(const Polygon& polygon) {
    Point sum;
    for (const Point p : polygon) {
        sum.x += p.x;
        sum.y += p.y;
    }
    const auto n = static_cast<double>(polygon.size());
    return {sum.x / n, sum.y / n};
}

Polygon ClipRows(const Polygon& polygon, double lo, double hi) {
    // The first pass keeps what lies at or below lo on screen, the second cuts that at hi. A band
    // that misses the outline, or has lo above hi in value, gives an empty polygon.
    const Polygon below = ClipHalf(polygon, [lo](Point p) { return p.y - lo; });
    return ClipHalf(below, [hi](Point p) { return hi - p.y; });
}

Polygon ClipColumns(const Polygon& polygon, double lo, double hi) {
    const Polygon right = ClipHalf(polygon, [lo](Point p) { return p.x - lo; });
    return ClipHalf(right, [hi](Point p) { return hi - p.x; });
}

}  // namespace crumble::art::shapes
