#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// A time bomb counts down one step a move and ends the level at 0: its
// countdown is a whole number from 1 to below the move count, on a cell where
// the bomb is really made.
class TimebombCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static void Bomb(const CheckedLevel& level, int index, const std::string& text,
                     ProblemList& problems);
};

}  // namespace crumble
