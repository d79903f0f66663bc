#pragma once

#include <array>
#include <string>

namespace crumble::art {

// The six piece colours and the shape each also has, so that players who
// cannot tell the colours apart still can tell the pieces apart.
enum class Emblem { Circle, RoundedSquare, Diamond, Hexagon, Heart, Star };

struct Hue {
    std::string fill;
    Emblem emblem;
};

// Colour c (1 to 6) is kPieceHues[c - 1].
inline const std::array<Hue, 6> kPieceHues = {{
    {"#3A8DFF", Emblem::Circle},
    {"#3CC36A", Emblem::RoundedSquare},
    {"#FF9A2E", Emblem::Diamond},
    {"#A45CE8", Emblem::Hexagon},
    {"#F0485A", Emblem::Heart},
    {"#FFD23A", Emblem::Star},
}};

namespace colour {

// t = 0 gives a, t = 1 gives b.
std::string Mix(const std::string& a, const std::string& b, double t);
std::string Lighter(const std::string& c, double t);
std::string Darker(const std::string& c, double t);

inline const std::string kWhite = "#FFFFFF";
inline const std::string kInk = "#2A1C3A";    // eyes, outlines of the darkest parts
inline const std::string kStone = "#9AA3AE";  // stones, lightest with the fewest layers
inline const std::string kCrack = "#4B525C";
inline const std::string kChocolate = "#7A4A2A";
inline const std::string kOil = "#2B2233";
inline const std::string kJelly = "#FF7FBF";
inline const std::string kTileLight = "#F8EED6";
inline const std::string kTileDark = "#EEDDB8";
inline const std::string kFrameRim = "#FFF8E8";
inline const std::string kFrameLine = "#A8703A";
inline const std::string kFrameInner = "#D9B987";

}  // namespace colour
}  // namespace crumble::art
