#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// A cake is four "G" cells in a 2 x 2 block on cells that hold pieces. The
// loader makes a whole cake of a lone "G", takes the neighbours it needs
// whatever they held, turns surplus "G"s into random pieces, and later grids
// may lay blockers over a part.
class CakeCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static void Cake(const CheckedLevel& level, int anchor, const std::vector<std::string>& codes,
                     ProblemList& problems);
};

}  // namespace crumble
