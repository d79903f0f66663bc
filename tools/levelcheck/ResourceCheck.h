#pragma once

#include <filesystem>

#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// Every resource the level's values make the game load is in the resource
// folder (as a template or a sprite). Missing ones are warnings: much of the
// art is still to come, and the game logs and goes on without it.
class ResourceCheck {
public:
    static void Run(const CheckedLevel& level, ProblemList& problems);
    static bool Exists(std::string_view path);
};

}  // namespace crumble
