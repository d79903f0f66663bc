#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// The level can be played and won: moves to spend, something to collect, and
// its own magic charge, so that it never depends on the level played before.
class RulesCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);
};

}  // namespace crumble
