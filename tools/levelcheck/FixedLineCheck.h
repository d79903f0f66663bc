#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// No line of three stands at the start made only of colours the file fixes:
// the board re-rolls only random pieces, so such a line clears itself before
// the player's first move.
class FixedLineCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);
};

}  // namespace crumble
