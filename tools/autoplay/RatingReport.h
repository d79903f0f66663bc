#pragma once

#include <string>
#include <vector>

#include "autoplay/LevelRating.h"

namespace crumble {

// The rating of a set of levels as a CSV table and as a plot of the win rate
// and the best-5% moves to win across the levels (an SVG drawn here).
class RatingReport {
public:
    static std::string Csv(const std::vector<LevelRating>& ratings);
    static std::string Svg(const std::vector<LevelRating>& ratings);
    // A number with `digits` decimals ("0.85").
    static std::string Fixed(double value, int digits);
};

}  // namespace crumble
