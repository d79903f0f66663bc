#pragma once

#include <string_view>

#include "level/GameTargetType.h"
#include "level/JellyType.h"
#include "level/LockType.h"
#include "level/OilType.h"
#include "level/TileType.h"

namespace crumble {

// The value names of the level model's enumerations, as messages and dumps
// show them; "?" for a value outside the enumeration.
class LevelNames {
public:
    static std::string_view Name(TileType tile);
    static std::string_view Name(JellyType jelly);
    static std::string_view Name(LockType lock);
    static std::string_view Name(OilType oil);
    static std::string_view Name(GameTargetType type);
};

}  // namespace crumble
