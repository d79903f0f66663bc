/*
 * Draws the pictures that lie under or over a piece, each on a fresh canvas in the pieces' size,
 * and stores them under "Textures/symbol/". Pictures that come in strengths or layers share one
 * function, which takes the number, changes the drawing by it and ends the picture's name with it.
 * Within a picture, later shapes cover earlier ones, so the order of the drawing calls matters:
 * shadows and bodies come first, rims and glints last.
 */
#include "tools/artgen/MarkerArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/PieceBody.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::markerart {
namespace {

using namespace shapes;
using body::kCanvas;

const std::string kSymbols = "Textures/symbol/";

Svg Canvas() {
    return Svg(kCanvas, kCanvas);
}

// A translucent tinted square under the piece; strength 2 is deeper and has a second rim.
void JellyLayer(ArtSet& set, int strength) {
    Svg svg = Canvas();
    const std::string tint = strength == 2 ? "#D9327F" : colour::kJelly;
    const double alpha = strength == 2 ? 0.62 : 0.4;
    // The fill and the rim have separate opacities, so the rim stays at 0.85 while the piece shows
    // through the body.
    Paint body = Paint::Fill(tint, alpha);
    body.stroke = colour::Darker(tint, 0.2);
    body.strokeWidth = 3;
    body.strokeOpacity = 0.85;
    svg.Rect(4, 4, 120, 120, 22, body);
    if (strength == 2)
        svg.Rect(14, 14, 100, 100, 16, Paint::Line(colour::Lighter(tint, 0.5), 3, 0.8));
    svg.Shape(Turned(Ellipse({34, 26}, 18, 7, 36), {34, 26}, -20),
              Paint::Fill(colour::kWhite, 0.45));
    svg.Circle({104, 104}, 5, Paint::Fill(colour::kWhite, 0.35));
    set.Picture(kSymbols + "jelly" + std::to_string(strength), svg);
}

// Chain links along a line, alternately seen flat and edge on.
void Chain(Svg& svg, Point from, Point to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
    // Rounding down keeps the links at least 13 apart, and k runs to links inclusive so that both
    // ends get one. From (10, 10) to (118, 118) the length is about 152.7, which gives links = 11:
    // twelve links about 13.9 apart. The line must be at least 13 long, because t divides by
    // links.
    const int links = static_cast<int>(length / 13);
    for (int k = 0; k <= links; ++k) {
        const double t = static_cast<double>(k) / links;
        const Point at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        if (k % 2 == 0) {
            // The same ring is stroked twice, 6.5 dark and then 3.5 light, which leaves a dark rim
            // of 1.5 on both sides of the metal.
            const Polygon link = Turned(Ellipse(at, 10, 6.5, 36), at, degrees);
            svg.Shape(link, Paint::Line("#3E4756", 6.5));
            svg.Shape(link, Paint::Line("#C9D2DE", 3.5));
        } else {
            const Polygon link = Turned(RoundedBox(at, 9, 2.4, 2.4), at, degrees);
            svg.Shape(link, Paint::Outlined("#AEB8C6", "#3E4756", 2));
        }
    }
}

void Padlock(Svg& svg, Point at) {
    // The shackle goes up 8, over a half circle of radius 9 and down again, ending at the height
    // of the given point. The second, thinner stroke must follow the same path, so that 2 of the
    // dark one shows on each side.
    svg.Path("M" + Svg::Num(at.x - 9) + " " + Svg::Num(at.y) + "V" + Svg::Num(at.y - 8) +
                 "A9 9 0 0 1 " + Svg::Num(at.x + 9) + " " + Svg::Num(at.y - 8) + "V" +
                 Svg::Num(at.y),
             Paint::Line("#3E4756", 7));
    svg.Path("M" + Svg::Num(at.x - 9) + " " + Svg::Num(at.y) + "V" + Svg::Num(at.y - 8) +
                 "A9 9 0 0 1 " + Svg::Num(at.x + 9) + " " + Svg::Num(at.y - 8) + "V" +
                 Svg::Num(at.y),
             Paint::Line("#C9D2DE", 3));
    // Starts 2 above the ends of the shackle and is drawn after it, so the body hides where the
    // legs stop.
    svg.Rect(at.x - 15, at.y - 2, 30, 24, 6, Paint::Outlined("#F2C230", "#7A5608", 3));
    svg.Circle({at.x, at.y + 8}, 3.5, Paint::Fill("#5A3E06"));
    svg.Rect(at.x - 1.5, at.y + 9, 3, 7, 1.5, Paint::Fill("#5A3E06"));
}

// Chains over the piece: two crossed for strength 2, one for strength 1.
void Lock(ArtSet& set, int strength) {
    Svg svg = Canvas();
    Chain(svg, {10, 10}, {118, 118});
    if (strength == 2) Chain(svg, {118, 10}, {10, 118});
    // Drawn last, over the lower right end of the first chain, which both strengths have; the
    // padlock therefore sits in the same place when the second chain goes.
    Padlock(svg, {100, 98});
    set.Picture(kSymbols + "lock" + std::to_string(strength), svg);
}

// A dark glossy puddle over the piece; the second strength is thicker and drips.
void Oil(ArtSet& set, int strength) {
    const Polygon puddle = Rounded(
        {{14, 30}, {40, 10}, {86, 14}, {116, 34}, {118, 84}, {96, 116}, {44, 118}, {12, 92}}, 22);
    Svg out = Canvas();
    const double alpha = strength == 2 ? 0.8 : 0.56;
    Paint paint = Paint::Fill(colour::kOil, alpha);
    paint.stroke = "#120D18";
    paint.strokeWidth = 3;
    paint.strokeOpacity = 0.8;
    out.Shape(puddle, paint);
    if (strength == 2) {
        for (const double x : {36.0, 70.0, 98.0}) {
            // The drips hang from the puddle's lower edge and reach y = 127 (118 + 9), so a longer
            // drip or a lower centre would be cut off by the canvas.
            out.Ellipse({x, 118}, 6, 9, Paint::Fill(colour::kOil, 0.9));
        }
        out.Shape(
            Rounded({{30, 40}, {60, 26}, {96, 34}, {104, 70}, {80, 98}, {40, 96}, {24, 70}}, 18),
            Paint::Fill("#120D18", 0.3));
    }
    out.Shape(Turned(Ellipse({42, 32}, 16, 6, 36), {42, 32}, -22),
              Paint::Fill(colour::kWhite, 0.55));
    out.Circle({88, 30}, 4, Paint::Fill(colour::kWhite, 0.5));
    out.Shape(Turned(Ellipse({96, 86}, 9, 3.5, 36), {96, 86}, 40),
              Paint::Fill(colour::kWhite, 0.3));
    set.Picture(kSymbols + "oil" + std::to_string(strength), out);
}

// The oil shell a piece carries: a dark amber bubble, thicker and studded once per layer.
void MovingOil(ArtSet& set, int layers) {
    Svg svg = Canvas();
    const Point centre{64, 62};
    const std::string bubble = svg.RadialGradient(
        {44, 40}, 80, {{0, "#FFE1A0", 0.15}, {0.7, "#C77A1E", 0.3}, {1, "#5A3208", 0.7}});
    svg.Circle(centre, 58, Paint::Fill(bubble));
    // The radius shrinks by 0.6 a layer while half the line width grows by 0.6, so the outer edge
    // stays at 59.5 and the ring thickens only inwards. One layer gives radius 57.4 and width 4.2;
    // nine give 52.6 and 13.8.
    svg.Circle(centre, 58 - layers * 0.6, Paint::Line("#4A2A08", 3 + layers * 1.2, 0.85));
    svg.Circle(centre, 58 - layers * 0.6, Paint::Line("#E0A048", 1.6, 0.8));
    for (int k = 0; k < layers; ++k) {
        // The studs start at the top and go round in steps of 40 degrees. Nine fill the circle
        // exactly; a tenth would land on the first.
        const double a = (-90 + 40.0 * k) * std::numbers::pi / 180;
        const Point at{centre.x + 58 * std::cos(a), centre.y + 58 * std::sin(a)};
        svg.Circle(at, 5, Paint::Outlined("#F0B050", "#4A2A08", 2));
    }
    svg.Shape(Turned(Ellipse({40, 30}, 16, 6, 36), {40, 30}, -30),
              Paint::Fill(colour::kWhite, 0.6));
    set.Picture(kSymbols + "moveoil" + std::to_string(layers), svg);
}

// A woven patch on the tile: strips over and under each other.
void Carpet(ArtSet& set) {
    Svg svg = Canvas();
    svg.Rect(3, 3, 122, 122, 12, Paint::Outlined("#B83A48", "#7A1E2A", 3));
    for (int k = 0; k < 6; ++k) {
        const double at = 12 + k * 18.5;
        for (int m = 0; m < 6; ++m) {
            const double along = 12 + m * 18.5;
            // Even squares get a strip lying across, at column m and row k. Odd squares get an
            // upright one with the two coordinates swapped, at column k and row m: k = 0, m = 1
            // fills the first column of the second row. Swapping keeps k + m odd, so each of the
            // 36 squares is still filled exactly once.
            const bool over = (k + m) % 2 == 0;
            if (over) {
                svg.Rect(along - 1, at, 16, 10, 3, Paint::Fill("#F2C25A"));
            } else {
                svg.Rect(at, along - 1, 10, 16, 3, Paint::Fill("#E89A4A"));
            }
        }
    }
    svg.Rect(8, 8, 112, 112, 8, Paint::Line("#FFE6A8", 2, 0.7));
    set.Picture(kSymbols + "footcloth", svg);
}

void TargetBomb(ArtSet& set) {
    Svg svg = Canvas();
    body::Shadow(svg, {64, 70}, 96);
    // The fuse comes before the body and the cap, so that the cap covers its lower end; the spark
    // is centred on its upper end at (108, 18).
    svg.Path("M82 34Q92 16 108 18", Paint::Line("#5A3A22", 6));
    const std::string dark =
        svg.RadialGradient({48, 52}, 70, {{0, "#6A6E80"}, {0.5, "#2E3040"}, {1, "#14151E"}});
    svg.Circle({62, 74}, 44, Paint::Outlined(dark, "#0C0D14", 4));
    svg.Rect(70, 26, 22, 16, 4, Paint::Outlined("#4A4E60", "#0C0D14", 3));
    svg.Shape(Star({108, 18}, 12, 5, 6), Paint::Fill("#FFB020"));
    svg.Shape(Star({108, 18}, 6, 2.5, 6), Paint::Fill(colour::kWhite));
    svg.Shape(Turned(Ellipse({46, 56}, 12, 6, 36), {46, 56}, -35),
              Paint::Fill(colour::kWhite, 0.5));
    set.Picture(kSymbols + "target_bomb", svg);
}

}  // namespace

void AddAll(ArtSet& set) {
    JellyLayer(set, 1);
    JellyLayer(set, 2);
    Lock(set, 1);
    Lock(set, 2);
    Oil(set, 1);
    Oil(set, 2);
    // One picture for each layer count from 1 to 9, the most studs the ring has room for.
    for (int layers = 1; layers <= 9; ++layers) MovingOil(set, layers);
    Carpet(set);
    TargetBomb(set);
}

}  // namespace crumble::art::markerart
