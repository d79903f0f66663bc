#pragma once

#include <vector>

namespace crumble::art {

// Points in picture pixels, y down as SVG has it.
struct Point {
    double x = 0;
    double y = 0;
};

// A closed outline (or, for lines, the points in order).
using Polygon = std::vector<Point>;

// The outlines every picture is made of. Curves are sampled finely enough
// that no corner shows at the largest size a piece is drawn.
namespace shapes {

Polygon Circle(Point centre, double radius, int points = 72);
Polygon Ellipse(Point centre, double rx, double ry, int points = 72);
// The corners rounded by `radius`, each corner sampled as an arc.
Polygon Rounded(const Polygon& corners, double radius, int pointsPerCorner = 8);
Polygon RoundedBox(Point centre, double halfWidth, double halfHeight, double radius);
// A regular polygon; the first corner straight above the centre.
Polygon Regular(Point centre, double radius, int sides, double turnDegrees = 0);
Polygon Star(Point centre, double outer, double inner, int points);
Polygon Heart(Point centre, double width);
// An egg standing up, narrower at the top.
Polygon Egg(Point centre, double halfWidth, double halfHeight);
// Part of a ring between two radii, from one angle to another (degrees,
// clockwise from the right, as y grows downwards).
Polygon RingArc(Point centre, double inner, double outer, double fromDegrees, double toDegrees,
                int points = 24);
// A jagged line from one point to another, for cracks.
Polygon Zigzag(Point from, Point to, int kinks, double swing);

Polygon Scaled(const Polygon& polygon, Point about, double factor);
Polygon ScaledXY(const Polygon& polygon, Point about, double fx, double fy);
Polygon Moved(const Polygon& polygon, double dx, double dy);
Polygon Turned(const Polygon& polygon, Point about, double degrees);
Point Centre(const Polygon& polygon);

// The part of the outline with lo <= y <= hi (or lo <= x <= hi). The
// outline may be concave: pieces it falls into stay joined along the band's
// edge by lines of no width, which fill nothing.
Polygon ClipRows(const Polygon& polygon, double lo, double hi);
Polygon ClipColumns(const Polygon& polygon, double lo, double hi);

}  // namespace shapes
}  // namespace crumble::art
