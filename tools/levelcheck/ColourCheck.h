#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// Everything coloured stays within the level's colours: fixed pieces, the
// pieces tools and time bombs make, factory baskets, hidden pieces, cookie
// targets and colour ratios. A colour outside them never comes again, and a
// tool or time bomb on a random piece draws from all six.
class ColourCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static void Pieces(const CheckedLevel& level, ProblemList& problems);
    static void Piece(const CheckedLevel& level, int index, ProblemList& problems);
    static void Targets(const CheckedLevel& level, ProblemList& problems);
    static void Ratios(const CheckedLevel& level, ProblemList& problems);
    static void Hidden(const CheckedLevel& level, ProblemList& problems);
};

}  // namespace crumble
