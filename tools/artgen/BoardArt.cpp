#include "tools/artgen/BoardArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/PieceBody.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::boardart {
namespace {

using namespace shapes;
using body::kCanvas;

const std::string kMap = "Textures/map/";
const std::string kFx = "Textures/fx/";

Svg Canvas() {
    return Svg(kCanvas, kCanvas);
}

void Tile(ArtSet& set, const std::string& name, const std::string& fill) {
    Svg svg = Canvas();
    svg.Rect(0, 0, 128, 128, 0, Paint::Fill(fill));
    svg.Rect(6, 6, 116, 116, 14, Paint::Fill(colour::Lighter(fill, 0.35), 0.45));
    set.Picture(kMap + name, svg);
}

// A bar between two cells, in the frame's colours: across the column
// ("map_bar_d0", between two rows) or along it ("map_bar_d1", between two columns).
void Bars(ArtSet& set) {
    Svg across(128, 18);
    across.Rect(3, 2, 122, 14, 7, Paint::Outlined(colour::kFrameRim, colour::kFrameLine, 3.5));
    across.Rect(10, 5, 108, 3, 1.5, Paint::Fill(colour::kWhite, 0.8));
    set.Picture(kMap + "map_bar_d0", across);
    Svg along(18, 128);
    along.Rect(2, 3, 14, 122, 7, Paint::Outlined(colour::kFrameRim, colour::kFrameLine, 3.5));
    along.Rect(5, 10, 3, 108, 1.5, Paint::Fill(colour::kWhite, 0.8));
    set.Picture(kMap + "map_bar_d1", along);
}

// Conveyor belts. The straight piece runs across the cell and shows its way
// to the left, which is the way the board turns it from; the corner joins
// the top edge to the left edge and shows no way, as the board turns it
// both ways round.
void Roads(ArtSet& set) {
    const std::string belt = "#6E7A8A";
    const std::string rail = "#3F4754";
    Svg bar = Canvas();
    bar.Rect(0, 14, 128, 100, 0, Paint::Fill(belt));
    for (int k = 0; k < 8; ++k)
        bar.Rect(4 + k * 16, 22, 8, 84, 3, Paint::Fill(colour::Lighter(belt, 0.18)));
    for (const double x : {40.0, 88.0}) {
        bar.Polyline({{x + 10, 44}, {x - 10, 64}, {x + 10, 84}}, Paint::Line("#FFD23A", 8, 0.9));
    }
    bar.Rect(0, 12, 128, 8, 0, Paint::Fill(rail));
    bar.Rect(0, 108, 128, 8, 0, Paint::Fill(rail));
    set.Picture(kMap + "map_road_bar", bar);

    Svg angle = Canvas();
    angle.Shape(RingArc({0, 0}, 14, 114, 0, 90, 36), Paint::Fill(belt));
    for (int k = 0; k < 7; ++k) {
        const double from = 4 + k * 12.3;
        angle.Shape(RingArc({0, 0}, 22, 106, from, from + 5.5, 6),
                    Paint::Fill(colour::Lighter(belt, 0.18)));
    }
    angle.Shape(RingArc({0, 0}, 12, 20, 0, 90, 24), Paint::Fill(rail));
    angle.Shape(RingArc({0, 0}, 108, 116, 0, 90, 36), Paint::Fill(rail));
    set.Picture(kMap + "map_road_angle", angle);
}

// Where cats leave the board: a bright arrow down, bobbing under the cell.
void Exit(ArtSet& set) {
    Svg svg(64, 52);
    const Polygon arrow = Rounded({{8, 6}, {32, 22}, {56, 6}, {56, 24}, {32, 46}, {8, 24}}, 4);
    svg.Shape(arrow, Paint::Line("#1E5A28", 8));
    svg.Shape(arrow, Paint::Outlined("#62D46E", colour::kWhite, 3.5));
    svg.Shape(Rounded({{16, 14}, {32, 25}, {48, 14}, {48, 18}, {32, 30}, {16, 18}}, 2),
              Paint::Fill(colour::kWhite, 0.5));
    set.Picture(kMap + "map_exit", svg);
}

// A portal: a glowing ring seen at a slant, with a chevron showing the way
// through: down into the entrance, up out of the exit.
void Portal(ArtSet& set, const std::string& name, const std::string& tint, bool down) {
    Svg svg(120, 48);
    const Point centre{60, 24};
    const std::string hole = svg.RadialGradient(centre, 56,
                                                {{0, "#0E1630"},
                                                 {0.55, colour::Darker(tint, 0.55)},
                                                 {0.8, tint},
                                                 {1, colour::Lighter(tint, 0.7)}});
    svg.Ellipse(centre, 56, 20, Paint::Outlined(hole, colour::Lighter(tint, 0.5), 3));
    svg.Ellipse(centre, 44, 13, Paint::Line(colour::Lighter(tint, 0.75), 2.5, 0.8));
    const double dy = down ? 5 : -5;
    svg.Polyline({{50, 24 - dy}, {60, 24 + dy}, {70, 24 - dy}}, Paint::Line(colour::kWhite, 4));
    set.Picture(kMap + name, svg);
}

// The cell's flash when a special piece clears it: a soft white square.
void Blur(ArtSet& set) {
    Svg svg = Canvas();
    const std::string glow = svg.RadialGradient(
        {64, 64}, 80, {{0, "#FFFFFF", 0.95}, {0.55, "#FFF6D8", 0.7}, {1, "#FFF6D8", 0}});
    svg.Rect(2, 2, 124, 124, 24, Paint::Fill(glow));
    set.Picture(kMap + "node_blur", svg);
}

// The bear waiting under jelly, drawn standing up: the board lays it over
// its cells and turns it for wide bears. Its picture is sized so the
// board's bear scale (0.325 per cell across, 0.17 per cell along) makes it
// exactly as large as the cells it covers.
void Bear(ArtSet& set) {
    constexpr int kWide = 394;  // 2 units / 0.325 at 64 px a unit
    constexpr int kHigh = 753;  // 2 units / 0.17
    Svg svg(kWide, kHigh);
    const std::string fur = "#F07F3C";
    const std::string line = "#8A3A12";
    const Point middle{197, 400};
    const std::string shade = body::Shading(svg, fur, {197, 330}, 620);
    const Paint furPaint = Paint::Outlined(shade, line, 8);
    for (const double side : {-1.0, 1.0}) {
        svg.Shape(
            Turned(Ellipse({197 + side * 120, 640}, 72, 88), {197 + side * 120, 640}, side * -8),
            furPaint);
        svg.Shape(
            Turned(Ellipse({197 + side * 140, 360}, 52, 92), {197 + side * 140, 360}, side * -24),
            furPaint);
        svg.Circle({197 + side * 92, 84}, 46, furPaint);
        svg.Circle({197 + side * 92, 84}, 24, Paint::Fill("#FFC59A"));
        svg.Ellipse({197 + side * 120, 680}, 34, 28, Paint::Fill("#FFC59A"));
    }
    svg.Shape(Ellipse(middle, 148, 210), furPaint);
    svg.Ellipse({197, 450}, 92, 128, Paint::Fill("#FFC59A", 0.9));
    svg.Shape(Ellipse({197, 190}, 140, 120), furPaint);
    svg.Ellipse({197, 226}, 62, 44, Paint::Fill("#FFD9B8"));
    for (const double side : {-1.0, 1.0}) {
        svg.Circle({197 + side * 56, 170}, 16, Paint::Fill(colour::kInk));
        svg.Circle({197 + side * 56 - 5, 163}, 5, Paint::Fill(colour::kWhite));
        svg.Ellipse({197 + side * 92, 222}, 22, 13, Paint::Fill("#FF7A8A", 0.6));
    }
    svg.Ellipse({197, 206}, 20, 14, Paint::Fill(colour::kInk));
    svg.Path("M172 240Q197 262 222 240", Paint::Line(colour::kInk, 6));
    svg.Shape(Turned(Ellipse({140, 120}, 40, 18), {140, 120}, -30),
              Paint::Fill(colour::kWhite, 0.45));
    svg.Shape(Turned(Ellipse({120, 340}, 28, 60), {120, 340}, 10),
              Paint::Fill(colour::kWhite, 0.25));
    set.Picture("Textures/symbol/jellybear", svg);
}

// Effect pictures: bright shapes with a white core, so they read on the cream tiles.
void Effects(ArtSet& set) {
    Svg streak(256, 40);
    const std::string glow = streak.LinearGradient({0, 0}, {256, 0},
                                                   {{0, "#FFD23A", 0},
                                                    {0.3, "#FFE68A", 0.9},
                                                    {0.5, "#FFFFFF"},
                                                    {0.7, "#FFE68A", 0.9},
                                                    {1, "#FFD23A", 0}});
    streak.Ellipse({128, 20}, 128, 16, Paint::Fill(glow));
    streak.Ellipse({128, 20}, 110, 5, Paint::Fill(colour::kWhite, 0.95));
    set.Picture(kFx + "streak", streak);

    Svg ring = Canvas();
    const std::string wave = ring.RadialGradient(
        {64, 64}, 62,
        {{0, "#FFFFFF", 0}, {0.72, "#FFE27A", 0}, {0.86, "#FFFFFF", 0.95}, {1, "#FF9A2E", 0}});
    ring.Circle({64, 64}, 62, Paint::Fill(wave));
    set.Picture(kFx + "ring", ring);

    // The big cross: three rows and three columns swept at once.
    Svg cross(256, 256);
    for (const double offset : {-48.0, 0.0, 48.0}) {
        const double core = offset == 0 ? 9 : 6;
        cross.Rect(0, 128 + offset - 14, 256, 28, 14, Paint::Fill("#FFB347", 0.55));
        cross.Rect(128 + offset - 14, 0, 28, 256, 14, Paint::Fill("#FFB347", 0.55));
        cross.Rect(6, 128 + offset - core / 2, 244, core, core / 2, Paint::Fill(colour::kWhite));
        cross.Rect(128 + offset - core / 2, 6, core, 244, core / 2, Paint::Fill(colour::kWhite));
    }
    cross.Shape(Star({128, 128}, 40, 10, 4), Paint::Fill(colour::kWhite));
    set.Picture(kFx + "big_cross", cross);

    Svg sparkle(48, 48);
    sparkle.Shape(Rounded(Star({24, 24}, 22, 6, 4), 1.5), Paint::Outlined("#FFD23A", "#FF9A2E", 2));
    sparkle.Shape(Star({24, 24}, 11, 3, 4), Paint::Fill(colour::kWhite));
    set.Picture(kFx + "sparkle", sparkle);
}

}  // namespace

void AddAll(ArtSet& set) {
    Tile(set, "tile_light", colour::kTileLight);
    Tile(set, "tile_dark", colour::kTileDark);
    Bars(set);
    Roads(set);
    Exit(set);
    Portal(set, "map_portal_in", "#3AB8FF", true);
    Portal(set, "map_portal_out", "#FF9A2E", false);
    Blur(set);
    Bear(set);
    Effects(set);
}

}  // namespace crumble::art::boardart
