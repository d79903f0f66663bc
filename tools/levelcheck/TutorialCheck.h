#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// A lesson the overlay can show: its picture; for a swap lesson two
// neighbouring cells, lifted by the help grid, whose swap makes a line of
// fixed colours; for a booster lesson a tool that is unlocked on the level
// and a cell written for it.
class TutorialCheck {
public:
    // The level from which a lesson's tool can be used; nothing for an unknown word.
    static std::optional<int> UnlockLevel(std::string_view magic);

    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static void SwapLesson(const CheckedLevel& level, ProblemList& problems);
    static void SwapMakesLine(const CheckedLevel& level, GridPoint a, GridPoint b,
                              ProblemList& problems);
    static void BoosterLesson(const CheckedLevel& level, ProblemList& problems);
};

}  // namespace crumble
