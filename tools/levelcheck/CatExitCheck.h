#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// Cats leave the board at its exits (the listed cells, or the bottom row):
// every cat a target asks for can fall to an exit, from its cell or from the
// spawners it enters at, and every cat on the board has a target of its colour.
class CatExitCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static std::vector<int> Exits(const CheckedLevel& level, ProblemList& problems);
};

}  // namespace crumble
