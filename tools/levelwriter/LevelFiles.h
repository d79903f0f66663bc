#pragma once

#include <filesystem>

#include "tools/levelwriter/OpeningLevels.h"

namespace crumble {

// Writes a level into a level folder: its file, and its hidden layer when it
// has one; a level that no longer hides anything loses its old companion.
// False, with the reason logged, when a file could not be written.
class LevelFiles {
public:
    static bool Write(const std::filesystem::path& folder, const OpeningLevel& level);
};

}  // namespace crumble
