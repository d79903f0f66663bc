/*
 * Reports each run that FixedColours finds among the fixed start colours as an error of its own,
 * so a row and a column that cross in one cell give two problems.
 */
#include "tools/levelcheck/FixedLineCheck.h"

#include "tools/levelcheck/FixedColours.h"

namespace crumble {

void FixedLineCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    const std::vector<int> colours = FixedColours::Of(level);
    for (const FixedColours::Line& line :
         FixedColours::Lines(colours, level.rows(), level.columns())) {
        problems.Error("fixed-line",
                       CheckedLevel::Where(line.first) + " to " + CheckedLevel::Where(line.last),
                       "a line of fixed colour " + std::to_string(line.color) +
                           " at the start; the board keeps it and clears it before the first "
                           "move");
    }
}

}  // namespace crumble
