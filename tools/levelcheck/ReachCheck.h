#pragma once

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// Every cell that can hold a piece is refilled: some spawner reaches it by
// falls and portals. Spawners, frame bars and portals name cells that work.
class ReachCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);

private:
    static std::vector<int> Spawners(const CheckedLevel& level, ProblemList& problems);
    static void Bars(const CheckedLevel& level, ProblemList& problems);
    static void Portals(const CheckedLevel& level, ProblemList& problems);
};

}  // namespace crumble
