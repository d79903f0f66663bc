/*
 * Draws each number from 0 to kHighest as a picture of its own. Glyph gives the shape of one digit
 * as polylines; Number lays the digits side by side, scales them to pixels and strokes them twice,
 * dark and then white. The pictures are stored under the plain number without padding, which is
 * how BoardSample asks for them.
 */
#include "tools/artgen/DigitArt.h"

#include <array>
#include <string>
#include <vector>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Svg.h"

namespace crumble::art::digitart {
namespace {

using Stroke = std::vector<Point>;

// Each digit as strokes on a 10 x 16 grid, y down.
std::vector<Stroke> Glyph(int digit) {
    switch (digit) {
        case 0:
            // Strokes are open polylines, so a closed shape repeats its first point at the end.
            return {{{5, 1},
                     {8, 2.6},
                     {8.8, 8},
                     {8, 13.4},
                     {5, 15},
                     {2, 13.4},
                     {1.2, 8},
                     {2, 2.6},
                     {5, 1}}};
        case 1:
            return {{{2.6, 3.6}, {5.6, 1}, {5.6, 15}}};
        case 2:
            return {{{1.6, 4.4},
                     {2.8, 1.8},
                     {5, 1},
                     {7.4, 1.8},
                     {8.4, 4.4},
                     {7.4, 7.6},
                     {1.4, 15},
                     {8.8, 15}}};
        case 3:
            // The two strokes meet at (4.4, 7.6), which forms the notch in the middle.
            return {{{1.6, 2.6}, {4, 1}, {6.8, 1.4}, {8.2, 4}, {7, 6.8}, {4.4, 7.6}},
                    {{4.4, 7.6}, {7.2, 8.4}, {8.6, 11.2}, {7.2, 14.2}, {4.4, 15}, {1.4, 13.8}}};
        case 4:
            return {{{6.6, 15}, {6.6, 1}, {1, 10.6}, {9, 10.6}}};
        case 5:
            return {{{8.2, 1},
                     {2.4, 1},
                     {1.8, 7.2},
                     {4.6, 6.4},
                     {7.2, 7.2},
                     {8.6, 10.4},
                     {7.4, 14},
                     {4.6, 15},
                     {1.4, 13.8}}};
        case 6:
            return {{{7.8, 1.8},
                     {5, 1},
                     {2.6, 2.6},
                     {1.4, 6.4},
                     {1.4, 11},
                     {2.6, 14.2},
                     {5, 15},
                     {7.4, 14.2},
                     {8.6, 11.2},
                     {7.4, 8.2},
                     {5, 7.4},
                     {2.6, 8.2},
                     {1.4, 10.6}}};
        case 7:
            return {{{1.2, 1}, {8.8, 1}, {4.2, 15}}};
        case 8:
            return {{{5, 1},
                     {7.8, 2.2},
                     {8.2, 4.6},
                     {6.8, 6.8},
                     {5, 7.6},
                     {3.2, 6.8},
                     {1.8, 4.6},
                     {2.2, 2.2},
                     {5, 1}},
                    {{5, 7.6},
                     {7.8, 8.8},
                     {8.8, 11.4},
                     {7.8, 14},
                     {5, 15},
                     {2.2, 14},
                     {1.2, 11.4},
                     {2.2, 8.8},
                     {5, 7.6}}};
        default: {
            // Nine, like any value without a case, is the six turned half round the grid's centre
            // (5, 8): its tip at (7.8, 1.8) lands at (2.2, 14.2).
            std::vector<Stroke> six = Glyph(6);
            for (Stroke& stroke : six)
                for (Point& p : stroke) p = {10 - p.x, 16 - p.y};
            return six;
        }
    }
}

constexpr double kScale = 1.9;   // grid units to pixels: digits 30 px high
constexpr double kAdvance = 11;  // grid units from one digit to the next
// Glyph points also keep 1 grid unit from the grid's edge, so lines stay at least 7 pixels inside
// the picture, and the rim, which spreads 4.25 to either side, is not cut off.
constexpr double kMargin = 6;    // pixels round the number

// The number must not be negative: a minus sign would reach Glyph as -3 and be drawn as a nine.
void Number(ArtSet& set, int number) {
    const std::string text = std::to_string(number);
    const auto count = static_cast<double>(text.size());
    // The last digit takes its 10 units rather than a full advance, so one digit gives 19 + 12 =
    // 31 pixels and two give 51.9, cut to 51.
    const int width = static_cast<int>((kAdvance * (count - 1) + 10) * kScale + 2 * kMargin);
    const int height = static_cast<int>(16 * kScale + 2 * kMargin);
    Svg svg(width, height);
    // All rims go down before any white. Otherwise the rim of a later stroke would cut into the
    // white of an earlier one, as in the eight, whose two loops share a point.
    for (const bool rim : {true, false}) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            for (const Stroke& stroke : Glyph(text[k] - '0')) {
                Polygon line;
                for (const Point p : stroke) {
                    // In 42 the second digit starts at (1.6, 4.4) on its own grid, which becomes x
                    // = 6 + 12.6 * 1.9 = 29.94 and y = 6 + 4.4 * 1.9 = 14.36.
                    line.push_back({kMargin + (p.x + kAdvance * static_cast<double>(k)) * kScale,
                                    kMargin + p.y * kScale});
                }
                svg.Polyline(
                    line, rim ? Paint::Line(colour::kInk, 8.5) : Paint::Line(colour::kWhite, 4.2));
            }
        }
    }
    set.Picture("Textures/symbol/num" + text, svg);
}

}  // namespace

void AddAll(ArtSet& set) {
    for (int number = 0; number <= kHighest; ++number) Number(set, number);
}

}  // namespace crumble::art::digitart
