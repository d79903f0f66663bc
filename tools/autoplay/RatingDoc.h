#pragma once

#include <string>
#include <vector>

#include "autoplay/LevelRating.h"

namespace crumble {

// What the level design says about a level, beside its rating: its idea, the
// win-rate band it is meant for and whether it is one of the hard ones.
struct LevelNote {
    int level = 0;
    std::string idea;
    double bandLow = 0;
    double bandHigh = 1;
    bool hard = false;
};

// The rating page of the levels: how it was made (the command), a summary of
// how many levels sit in their bands, the plot, and one table row a level.
class RatingDoc {
public:
    static std::string Markdown(const std::vector<LevelRating>& ratings,
                                const std::vector<LevelNote>& notes, const std::string& command,
                                const std::string& plotFile);
    // Whether a rated level lies in its band.
    static bool InBand(const LevelRating& rating, const LevelNote& note);
};

}  // namespace crumble
