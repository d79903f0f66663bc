#pragma once

#include <string>

#include "level/InsertionMap.h"
#include "tools/levelcheck/CheckedLevel.h"

namespace crumble {

// The resources a level's values make the game load: the templates and
// sprites of the pieces that can appear (at the start, hidden, or spawned),
// their lower layers, the markers on the cells, the target icons and the
// lesson's picture. Path -> what asks for it, in the order first asked.
class LevelResources {
public:
    using Paths = InsertionMap<std::string, std::string>;

    static Paths Of(const CheckedLevel& level);

private:
    static void Board(const CheckedLevel& level, Paths& paths);
    static void Kind(ItemType kind, const ItemData& record, Paths& paths);
    static void Layered(std::string_view prefix, int layers, std::string_view why, Paths& paths);
    static void Pieces(const CheckedLevel& level, Paths& paths);
    static void Spawned(const CheckedLevel& level, Paths& paths);
    static void Timebombs(const CheckedLevel& level, Paths& paths);
    static void Markers(const CheckedLevel& level, Paths& paths);
    static void Targets(const CheckedLevel& level, Paths& paths);
};

}  // namespace crumble
