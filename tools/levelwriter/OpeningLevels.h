#pragma once

#include <string>
#include <vector>

#include "level/LevelDescription.h"

namespace crumble {

// The first levels of the game, as their designer wrote them: plain colour
// targets first, then one new idea a level.
struct OpeningLevel {
    int number = 0;
    LevelDescription level;
};

class OpeningLevels {
public:
    static std::vector<OpeningLevel> All();
    // "level_001_007.txt", or "level_001_007.hide.txt" for the hidden layer.
    static std::string FileName(int number, bool hide);
};

}  // namespace crumble
