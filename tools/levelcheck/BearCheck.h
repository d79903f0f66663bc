#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// A bear lies under jelly: its letter on its bottom-left cell, every cell it
// covers on the board, able to hold a piece and under jelly, no two bears on
// one cell, and a bear target to count them. The board drops a bear that
// does not fit and lowers the target, so a broken bear only shows as a
// target that is too easy.
class BearCheck {
public:
    // Rows and columns of the bear a letter names; nothing for other texts.
    static std::optional<std::pair<int, int>> Size(std::string_view letter);

    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static void Letters(const CheckedLevel& level, ProblemList& problems);
    static void Bear(const CheckedLevel& level, int anchor, std::pair<int, int> size,
                     std::vector<int>& owner, ProblemList& problems);
};

}  // namespace crumble
