/*
 * Builds a match piece in layers on a caller's Svg: the emblem picks a polygon, the fill colour is
 * turned into a lit gradient, and the two are drawn together under a darker edge. DrawPiece stacks
 * shadow, body and highlight, while Badge puts the same body on a white rim. Offsets and widths
 * are fractions of the size passed in, so one look holds at any scale. No state is kept here;
 * gradients and shapes go to the Svg.
 */
#include "tools/artgen/PieceBody.h"

#include "tools/artgen/Svg.h"

namespace crumble::art::body {

using namespace shapes;

// Each shape has its own factor on the half size, so the extents differ: at size 110 the circle's
// radius is 52.8, while the diamond's corners lie 58.3 above and below the centre before rounding.
Polygon Outline(Emblem emblem, Point centre, double size) {
    const double h = size / 2;
    switch (emblem) {
        case Emblem::Circle:
            return Circle(centre, h * 0.96);
        case Emblem::RoundedSquare:
            return RoundedBox(centre, h * 0.86, h * 0.86, h * 0.3);
        case Emblem::Diamond:
            return Rounded({{centre.x, centre.y - h * 1.06},
                            {centre.x + h * 0.94, centre.y},
                            {centre.x, centre.y + h * 1.06},
                            {centre.x - h * 0.94, centre.y}},
                           size * 0.09);
        case Emblem::Hexagon:
            return Rounded(Regular(centre, h * 1.0, 6), size * 0.07);
        case Emblem::Heart:
            return Heart({centre.x, centre.y + h * 0.02}, size * 1.02);
        case Emblem::Star:
            return Rounded(Star({centre.x, centre.y + h * 0.06}, h * 1.1, h * 0.52, 5),
                           size * 0.05);
    }
    // A value that matches no case gives an empty polygon.
    return {};
}

std::string Shading(Svg& svg, const std::string& fill, Point centre, double size) {
    return svg.RadialGradient(
        {centre.x - size * 0.2, centre.y - size * 0.26}, size * 0.9,
        {{0, colour::Lighter(fill, 0.55)}, {0.45, fill}, {1, colour::Darker(fill, 0.28)}});
}

void Draw(Svg& svg, Emblem emblem, const std::string& fill, Point centre, double size) {
    Paint paint =
        Paint::Outlined(Shading(svg, fill, centre, size), colour::Darker(fill, 0.4), size * 0.036);
    svg.Shape(Outline(emblem, centre, size), paint);
}

void Highlight(Svg& svg, Emblem emblem, Point centre, double size) {
    // The lit shoulder sits where the shape has flesh up and to the left.
    Point at{centre.x - size * 0.2, centre.y - size * 0.22};
    double rx = size * 0.13;
    if (emblem == Emblem::Star) {
        at = {centre.x - size * 0.05, centre.y - size * 0.24};
        rx = size * 0.07;
    } else if (emblem == Emblem::Heart) {
        at = {centre.x - size * 0.24, centre.y - size * 0.2};
        rx = size * 0.1;
    } else if (emblem == Emblem::Diamond) {
        at = {centre.x - size * 0.14, centre.y - size * 0.2};
        rx = size * 0.1;
    }
    // With y growing downwards, -38 degrees lifts the ellipse's right end; the small dot below
    // sits just beyond that end.
    svg.Shape(Turned(Ellipse(at, rx, rx * 0.55, 36), at, -38), Paint::Fill(colour::kWhite, 0.6));
    svg.Circle({at.x + rx * 1.35, at.y - rx * 0.55}, rx * 0.22, Paint::Fill(colour::kWhite, 0.7));
}

void Shadow(Svg& svg, Point centre, double size) {
    svg.Ellipse({centre.x, centre.y + size * 0.51}, size * 0.36, size * 0.05,
                Paint::Fill("#000000", 0.16));
}

void DrawPiece(Svg& svg, const Hue& hue, Point centre, double size) {
    // SVG paints later shapes over earlier ones, so the shadow must come first and the highlight
    // last.
    Shadow(svg, centre, size);
    Draw(svg, hue.emblem, hue.fill, centre, size);
    Highlight(svg, hue.emblem, centre, size);
}

void Badge(Svg& svg, const Hue& hue, Point centre, double size) {
    // The larger copy shows as the rim: a circle badge of size 40 has a white radius of 24 behind
    // a body radius of 19.2.
    svg.Shape(Outline(hue.emblem, centre, size * 1.25), Paint::Fill(colour::kWhite, 0.95));
    Draw(svg, hue.emblem, hue.fill, centre, size);
}

}  // namespace crumble::art::body
