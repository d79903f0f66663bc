/*
 * Draws the pieces and the parts laid around them, and stores them under "Textures/symbol/". Most
 * pictures are built in the same order: a shadow, whatever lies behind the shape, the shape in its
 * colour's emblem, then markings and gloss on top. The emblem or a badge of it appears on every
 * coloured piece, so the colour can also be read from the shape. Colours are counted from 0 here,
 * both as the index into kPieceHues and as the number that ends the picture's name.
 */
#include "tools/artgen/PieceArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/PieceBody.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::pieceart {
namespace {

using namespace shapes;
using body::kCanvas;
using body::kCentre;
using body::kSize;

// A plain C string, so the joins below wrap one side in std::string first; two character pointers
// cannot be added.
constexpr const char* kSymbols = "Textures/symbol/";

std::string Index(int colourIndex) {
    return std::to_string(colourIndex);
}

Svg Canvas() {
    return Svg(kCanvas, kCanvas);
}

void Plain(ArtSet& set, int c) {
    Svg svg = Canvas();
    body::DrawPiece(svg, kPieceHues[c]);
    set.Picture(kSymbols + std::string("f") + Index(c), svg);
}

// Two bold white stripes across the shape: along the row for a row
// breaker, along the column for a column breaker.
void Breaker(ArtSet& set, int c, bool rows) {
    const Hue& hue = kPieceHues[c];
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    body::Draw(svg, hue.emblem, hue.fill, kCentre, kSize);
    // The stripes are cut from the outline shrunk to 0.9, so they follow the emblem's shape but
    // stop short of its edge.
    const Polygon inside = Scaled(body::Outline(hue.emblem, kCentre, kSize), kCentre, 0.9);
    const double middle = rows ? kCentre.y : kCentre.x;
    std::vector<Polygon> stripes;
    for (const double offset : {-15.0, 15.0}) {
        // Each stripe is 14 wide with its middle 15 from the centre line, so it covers 8 to 22 on
        // its side and leaves a gap of 16 between the two.
        const double lo = middle + offset - 7;
        const double hi = middle + offset + 7;
        stripes.push_back(rows ? ClipRows(inside, lo, hi) : ClipColumns(inside, lo, hi));
    }
    Paint edge = Paint::Line(colour::Darker(hue.fill, 0.3), 7.5, 0.55);
    edge.roundCaps = false;
    // The dark edge goes under the white fill, which covers its inner half and leaves about 3.75
    // showing around each stripe.
    svg.Shapes(stripes, edge);
    svg.Shapes(stripes, Paint::Fill(colour::kWhite, 0.95));
    body::Highlight(svg, hue.emblem, kCentre, kSize);
    set.Picture(kSymbols + std::string(rows ? "row" : "col") + Index(c), svg);
}

// A soft ring of light with eight sparks on it: the bomb's wrapping.
void GlowRing(Svg& svg, Point centre, double radius, const std::string& tint) {
    // The stops are fractions of radius + 8. For a radius of 58 the light begins at about 46,
    // peaks near 55, close to the solid ring at 54, and is gone at 66.
    const std::string glow = svg.RadialGradient(
        centre, radius + 8,
        {{0, tint, 0}, {0.7, tint, 0}, {0.84, colour::Lighter(tint, 0.6), 0.95}, {1, tint, 0}});
    svg.Circle(centre, radius + 8, Paint::Fill(glow));
    svg.Circle(centre, radius - 4, Paint::Line("#FFE27A", 5));
    svg.Circle(centre, radius - 4, Paint::Line(colour::kWhite, 2, 0.9));
    // Eight sparks stand 45 degrees apart. The skeleton's "normal" animation turns this ring by 45
    // degrees a pass, so another count would make the bomb's glow jump when the loop restarts.
    for (int k = 0; k < 8; ++k) {
        const double a = std::numbers::pi * k / 4;
        const Point at{centre.x + (radius - 4) * std::cos(a),
                       centre.y + (radius - 4) * std::sin(a)};
        svg.Shape(Star(at, 5.5, 2.2, 4), Paint::Fill(colour::kWhite));
    }
}

void Bomb(ArtSet& set, int c) {
    const Hue& hue = kPieceHues[c];
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    GlowRing(svg, kCentre, 58, "#FFD64A");
    // The emblem shrinks to 0.7 so that the ring drawn before it stays visible around it; the
    // highlight has to use the same size to fit.
    body::Draw(svg, hue.emblem, hue.fill, kCentre, kSize * 0.7);
    body::Highlight(svg, hue.emblem, kCentre, kSize * 0.7);
    set.Picture(kSymbols + std::string("bomb") + Index(c), svg);
}

// The colour piece: a dark sphere speckled with all six colours.
void ColourPiece(ArtSet& set) {
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize);
    const std::string dark = svg.RadialGradient(
        {kCentre.x - 16, kCentre.y - 20}, 66, {{0, "#6A5A9E"}, {0.45, "#2C2150"}, {1, "#0F0A1E"}});
    svg.Circle(kCentre, 53, Paint::Outlined(dark, "#120C22", 3.5));
    // Speckles on a sunflower spiral, the six colours in turn, larger towards the rim.
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    for (int k = 1; k <= 34; ++k) {
        // The square root gives each speckle an equal share of the area, so they do not crowd the
        // middle. The first lies about 7.7 from the centre and the last at 45, where its size of
        // 5.8 still keeps it inside the sphere's radius of 53.
        const double r = 45 * std::sqrt(k / 34.0);
        const double a = k * golden;
        const Point at{kCentre.x + r * std::cos(a), kCentre.y + r * std::sin(a)};
        const std::string& fill = kPieceHues[static_cast<std::size_t>(k % 6)].fill;
        const double size = 3.2 + 2.6 * std::sqrt(k / 34.0);
        svg.Circle(at, size, Paint::Outlined(fill, colour::Lighter(fill, 0.5), 1.2));
    }
    body::Highlight(svg, Emblem::Circle, kCentre, kSize);
    set.Picture(kSymbols + std::string("same"), svg);
}

// A fish swimming right, the colour's badge on its side.
void FishPiece(ArtSet& set, int c) {
    const Hue& hue = kPieceHues[c];
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize * 0.9);
    const std::string outline = colour::Darker(hue.fill, 0.4);
    const Polygon tail = Rounded({{30, 62}, {8, 36}, {8, 88}}, 5);
    // The tail and the fin are drawn before the body, whose ellipse then hides their inner edges:
    // the body begins at x = 22, and the tail reaches in to about 30.
    svg.Shape(tail, Paint::Outlined(colour::Darker(hue.fill, 0.1), outline, 4));
    const Polygon fin = Rounded({{52, 34}, {66, 14}, {82, 34}}, 4);
    svg.Shape(fin, Paint::Outlined(colour::Darker(hue.fill, 0.1), outline, 4));
    const Point centre{70, 62};
    svg.Shape(Ellipse(centre, 48, 34),
              Paint::Outlined(body::Shading(svg, hue.fill, centre, 96), outline, 4));
    svg.Circle({98, 54}, 9, Paint::Outlined(colour::kWhite, outline, 2.5));
    svg.Circle({100, 55}, 4.5, Paint::Fill(colour::kInk));
    svg.Circle({98.5, 52.5}, 1.6, Paint::Fill(colour::kWhite));
    svg.Path("M100 74 Q106 78 110 72", Paint::Line(outline, 3));
    body::Badge(svg, hue, {66, 66}, 28);
    svg.Shape(Turned(Ellipse({50, 44}, 10, 5), {50, 44}, -25), Paint::Fill(colour::kWhite, 0.55));
    set.Picture(kSymbols + std::string("fish") + Index(c), svg);
}

// An egg in a light tint of the colour, speckled, with the colour's badge.
void EggPiece(ArtSet& set, int c) {
    const Hue& hue = kPieceHues[c];
    Svg svg = Canvas();
    body::Shadow(svg, kCentre, kSize * 0.86);
    const Point centre{64, 62};
    // The shell is mixed 45% towards white, so that the speckles, drawn in the full colour, stand
    // out on it.
    const std::string shell = colour::Lighter(hue.fill, 0.45);
    svg.Shape(shapes::Egg(centre, 42, 54), Paint::Outlined(body::Shading(svg, shell, centre, 100),
                                                           colour::Darker(hue.fill, 0.3), 4));
    for (const Point spot : {Point{44, 40}, Point{82, 34}, Point{88, 86}, Point{42, 90},
                             Point{66, 22}, Point{94, 62}}) {
        svg.Circle(spot, 4.5, Paint::Fill(hue.fill, 0.75));
    }
    body::Badge(svg, hue, {64, 66}, 36);
    body::Highlight(svg, Emblem::Circle, {64, 56}, 84);
    set.Picture(kSymbols + std::string("egg") + Index(c), svg);
}

// A time bomb: the colour's shape with a lit fuse; its template lays the
// countdown plate and number over the middle.
void TimeBomb(ArtSet& set, int c) {
    const Hue& hue = kPieceHues[c];
    Svg svg = Canvas();
    body::Shadow(svg, {64, 66}, 100);
    // The fuse is stroked twice along one path, wide and dark and then narrow and light, for a rim
    // of 1.75 on each side. It comes before the shape, which covers it where they overlap.
    svg.Path("M84 30 Q94 14 108 16", Paint::Line("#5A3A22", 6));
    svg.Path("M84 30 Q94 14 108 16", Paint::Line("#C89A62", 2.5));
    body::Draw(svg, hue.emblem, hue.fill, {64, 66}, 100);
    body::Highlight(svg, hue.emblem, {64, 66}, 100);
    svg.Shape(Star({108, 16}, 11, 4.5, 6), Paint::Fill("#FFB020"));
    svg.Shape(Star({108, 16}, 6, 2.5, 6), Paint::Fill(colour::kWhite));
    set.Picture(kSymbols + std::string("timer_bomb") + Index(c), svg);
}

void TimerPlate(ArtSet& set) {
    Svg svg(64, 64);
    svg.Circle({32, 32}, 27, Paint::Outlined(colour::kInk, colour::kWhite, 4));
    svg.Circle({32, 32}, 22, Paint::Line("#FFFFFF", 1.5, 0.35));
    set.Picture(kSymbols + std::string("bomb_timer_frame"), svg);
}

// The parts the special pieces' skeleton lays behind and over the piece.
void SkeletonParts(ArtSet& set) {
    Svg ring = Canvas();
    // The same ring as in the bomb pictures, with the same centre and radius but a paler tint, so
    // the glow behind the piece lines up with the one drawn on it.
    GlowRing(ring, {64, 64}, 58, "#FFE680");
    set.Picture(kSymbols + std::string("bomb_glow"), ring);

    Svg halo = Canvas();
    const std::string soft = halo.RadialGradient(
        {64, 64}, 64,
        {{0, "#FFFFFF", 0}, {0.66, "#FFFFFF", 0}, {0.8, "#FFF2B0", 0.85}, {1, "#FFFFFF", 0}});
    halo.Circle({64, 64}, 64, Paint::Fill(soft));
    for (int k = 0; k < 6; ++k) {
        // Subtracting a quarter turn puts the first bead at the top, (64, 8); the others follow
        // every 60 degrees in the order of kPieceHues.
        const double a = std::numbers::pi * k / 3 - std::numbers::pi / 2;
        const Point at{64 + 56 * std::cos(a), 64 + 56 * std::sin(a)};
        halo.Circle(
            at, 5,
            Paint::Outlined(kPieceHues[static_cast<std::size_t>(k)].fill, colour::kWhite, 2));
    }
    set.Picture(kSymbols + std::string("same_glow"), halo);

    // A smaller canvas of 48, with the core and the star's points both ending 22 from the centre,
    // 2 short of the edge.
    Svg spark(48, 48);
    const std::string core =
        spark.RadialGradient({24, 24}, 22, {{0, "#FFFFFF"}, {0.4, "#FFF4B8"}, {1, "#FFD23A", 0}});
    spark.Circle({24, 24}, 22, Paint::Fill(core, 0.8));
    spark.Shape(Star({24, 24}, 22, 4, 4), Paint::Fill(colour::kWhite));
    set.Picture(kSymbols + std::string("spark"), spark);
}

}  // namespace

void AddAll(ArtSet& set) {
    // Seven pictures for each colour. The skeleton's skins in MotionData.cpp name the "row", "col"
    // and "bomb" pictures with the same numbers 0 to 5, so both loops must cover the same range.
    for (int c = 0; c < 6; ++c) {
        Plain(set, c);
        Breaker(set, c, true);
        Breaker(set, c, false);
        Bomb(set, c);
        FishPiece(set, c);
        EggPiece(set, c);
        TimeBomb(set, c);
    }
    ColourPiece(set);
    TimerPlate(set);
    SkeletonParts(set);
}

}  // namespace crumble::art::pieceart
