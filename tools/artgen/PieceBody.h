#pragma once

#include <string>

#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"

namespace crumble::art {

class Svg;

// The look every piece shares: one soft radial gradient lit from the top
// left, an outline in a darker shade of the same hue, a small white
// highlight and a faint shadow below.
namespace body {

// The piece canvas is 128 px; a piece fills about 88% of it, centred a
// little above the middle so its shadow fits below.
constexpr int kCanvas = 128;
constexpr Point kCentre{64, 62};
constexpr double kSize = 110;

// The outline of a colour's shape, about `size` across.
Polygon Outline(Emblem emblem, Point centre, double size);
// The shape filled, lit and outlined in `fill`.
void Draw(Svg& svg, Emblem emblem, const std::string& fill, Point centre, double size);
// Draw plus the shadow below: a whole plain piece.
void DrawPiece(Svg& svg, const Hue& hue, Point centre = kCentre, double size = kSize);
// The white highlight on the shape's lit shoulder.
void Highlight(Svg& svg, Emblem emblem, Point centre, double size);
void Shadow(Svg& svg, Point centre, double size);
// A small badge of the colour's shape: white-rimmed, for pieces whose own
// outline is not the shape (fish, eggs, baskets).
void Badge(Svg& svg, const Hue& hue, Point centre, double size);
// A soft lit sphere of one colour, for the round parts of blockers.
std::string Shading(Svg& svg, const std::string& fill, Point centre, double size);

}  // namespace body
}  // namespace crumble::art
