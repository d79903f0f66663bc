#include "tools/artgen/FrameArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::frameart {
namespace {

// Cell pixels: 64 a world unit, the cell's edge 64 from its centre.
constexpr double kUnit = 64;
constexpr double kEdge = 64;
// The band from the cell edge outwards: a soft inner line, the rim, the outline.
constexpr std::array<double, 4> kOffsets = {0, 3, 13, 18};
constexpr double kWidth = kOffsets.back();
constexpr double kCornerRadius = 14;  // of the playable area's outer corners
constexpr double kFillet = 8;         // of the band's edge in an inner corner
// Open ends reach this far past the half they line, so neighbours meet without a seam.
constexpr double kOverlap = 1.3;
constexpr double kLineReach = 0.7 * kUnit;
// Each band reaches this far under the next one out, which is drawn over it:
// an edge between two bands then lies on an opaque row (at any screen size
// from a third of a cell pixel up), so where neighbouring pieces overlap, no
// half-covered row is laid twice (that showed as dashes along the frame).
constexpr double kUnderlap = 3;

const std::array<std::string, 3> kBandColours = {colour::kFrameInner, colour::kFrameRim,
                                                 colour::kFrameLine};

// Rotations and mirrors by which the four pieces of a kind follow from the first.
struct Turn {
    int xx, xy, yx, yy;
    Point operator()(Point p) const { return {xx * p.x + xy * p.y, yx * p.x + yy * p.y}; }
};
constexpr Turn kSame{1, 0, 0, 1};
constexpr Turn kLeftTurn{0, -1, 1, 0};   // a quarter turn anticlockwise
constexpr Turn kRightTurn{0, 1, -1, 0};  // a quarter turn clockwise
constexpr Turn kHalfTurn{-1, 0, 0, -1};
constexpr Turn kMirrorX{-1, 0, 0, 1};
constexpr Turn kMirrorY{1, 0, 0, -1};

void Arc(Polygon& curve, Point centre, double radius, double fromDegrees, double toDegrees) {
    constexpr int kSteps = 12;
    for (int k = 0; k <= kSteps; ++k) {
        const double a =
            (fromDegrees + (toDegrees - fromDegrees) * k / kSteps) * std::numbers::pi / 180;
        curve.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

// The band between two curves that run the same way: out along the first, back along the second.
Polygon Between(const Polygon& inner, const Polygon& outer) {
    Polygon band = outer;
    band.insert(band.end(), inner.rbegin(), inner.rend());
    return band;
}

// Where band k ends: under the next band, or at the outline for the last.
double OuterEdge(std::size_t k) {
    return k + 2 < kOffsets.size() ? kOffsets[k + 1] + kUnderlap : kOffsets[k + 1];
}

// The top side's straight bar, centred on its anchor's x: the bands are full-width strips.
std::vector<Polygon> LineBands(double anchorX) {
    std::vector<Polygon> bands;
    for (std::size_t k = 0; k + 1 < kOffsets.size(); ++k) {
        const double lo = kEdge + kOffsets[k];
        const double hi = kEdge + OuterEdge(k);
        bands.push_back({{anchorX - kLineReach, lo},
                         {anchorX + kLineReach, lo},
                         {anchorX + kLineReach, hi},
                         {anchorX - kLineReach, hi}});
    }
    return bands;
}

// Band k of a piece, between the curve at its inner edge and the one at its outer edge.
template <class CurveAt>
std::vector<Polygon> BandsAlong(CurveAt curveAt) {
    std::vector<Polygon> bands;
    for (std::size_t k = 0; k + 1 < kOffsets.size(); ++k)
        bands.push_back(Between(curveAt(kOffsets[k]), curveAt(OuterEdge(k))));
    return bands;
}

// The top-left outer corner: the band bends round the cell's corner, which it rounds.
std::vector<Polygon> OuterBands() {
    const Point centre{-kEdge + kCornerRadius, kEdge - kCornerRadius};
    return BandsAlong([centre](double offset) {
        Polygon curve{{kOverlap, kEdge + offset}};
        Arc(curve, centre, kCornerRadius + offset, 90, 180);
        curve.push_back({-kEdge - offset, -kOverlap});
        return curve;
    });
}

// The top side's left half where the top-left cell is playable: the band
// runs along this cell's top and turns up the side of the cell above and to
// the left; the corner it makes is sharp on the playable side and rounded
// on the hole's side.
std::vector<Polygon> InnerBands() {
    const Point fillet{-kEdge + kWidth + kFillet, kEdge + kWidth + kFillet};
    return BandsAlong([fillet](double offset) {
        Polygon curve{{-kEdge + offset, 2 * kEdge + kOverlap}};
        if (offset == 0) {
            curve.push_back({-kEdge, kEdge});
        } else {
            Arc(curve, fillet, kFillet + kWidth - offset, 180, 270);
        }
        curve.push_back({kOverlap, kEdge + offset});
        return curve;
    });
}

// Writes one piece: its bands turned into place, on a canvas just big enough,
// with the pivot at the point the tile places it.
void Write(ArtSet& set, const std::string& name, const std::vector<Polygon>& bands, Turn turn,
           Point anchor) {
    std::vector<Polygon> placed;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const Polygon& band : bands) {
        Polygon turned;
        for (const Point p : band) {
            const Point q = turn(p);
            turned.push_back(q);
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        placed.push_back(turned);
    }
    minX = std::floor(minX);
    minY = std::floor(minY);
    maxX = std::ceil(maxX);
    maxY = std::ceil(maxY);
    const int width = static_cast<int>(maxX - minX);
    const int height = static_cast<int>(maxY - minY);
    Svg svg(width, height);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        Polygon picture;
        for (const Point p : placed[k]) picture.push_back({p.x - minX, maxY - p.y});
        svg.Shape(picture, Paint::Fill(kBandColours[k]));
    }
    const Point at = turn(anchor);
    set.Picture(PicturePath(name), svg);
    set.Pivot(PicturePath(name), (at.x - minX) / width, (at.y - minY) / height);
}

}  // namespace

std::string PicturePath(const std::string& name) {
    return "Textures/map/" + name;
}

void AddAll(ArtSet& set) {
    // Anchors as the tile places the first of each kind, in cell pixels.
    const Point line{-0.32 * kUnit, 0.675 * kUnit};  // top side, left half
    const Point outer{-0.36 * kUnit, 0.36 * kUnit};  // top-left corner
    const Point inner{-0.3 * kUnit, 0.95 * kUnit};   // top side, left half
    const std::vector<Polygon> lines = LineBands(line.x);
    const std::vector<Polygon> outers = OuterBands();
    const std::vector<Polygon> inners = InnerBands();
    Write(set, "map_bar_line_0", lines, kLeftTurn, line);      // left side
    Write(set, "map_bar_line_1", lines, kSame, line);          // top side
    Write(set, "map_bar_line_2", lines, kRightTurn, line);     // right side
    Write(set, "map_bar_line_3", lines, kHalfTurn, line);      // bottom side
    Write(set, "map_bar_outer_0", outers, kSame, outer);       // top left
    Write(set, "map_bar_outer_1", outers, kRightTurn, outer);  // top right
    Write(set, "map_bar_outer_2", outers, kHalfTurn, outer);   // bottom right
    Write(set, "map_bar_outer_3", outers, kLeftTurn, outer);   // bottom left
    Write(set, "map_bar_inner_0", inners, kMirrorY, inner);    // bottom side, left half
    Write(set, "map_bar_inner_1", inners, kHalfTurn, inner);   // bottom side, right half
    Write(set, "map_bar_inner_2", inners, kMirrorX, inner);    // top side, right half
    Write(set, "map_bar_inner_3", inners, kSame, inner);       // top side, left half
}

}  // namespace crumble::art::frameart
