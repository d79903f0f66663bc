#pragma once

#include <vector>

#include "level/LevelDescription.h"
#include "tools/levelwriter/LevelProgression.h"
#include "tools/levelwriter/OpeningLevels.h"

namespace crumble {

// Builds the generated levels from their plans: a board shape, the plan's
// mechanics laid on it where they can work (blockers below the spawn row,
// jelly and carpet in the middle, cats at the top), targets that fit them and
// the moves or seconds the plan's difficulty gives. Deterministic: a level's
// own number seeds every choice made for it.
class LevelGenerator {
public:
    // Measured: the moves (seconds) the calibration measured for the level,
    // or the formula's guess where it has not. Generous: far more than any
    // run needs, for measuring the level.
    enum class Allowance { Measured, Generous };
    static LevelDescription Make(const LevelPlan& plan, Allowance allowance = Allowance::Measured);
    // Every level of the game: the opening levels as they are, then the
    // generated ones, by number.
    static std::vector<OpeningLevel> AllLevels();
};

}  // namespace crumble
