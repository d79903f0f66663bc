#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/GridPoint.h"
#include "pieces/BoardFixture.h"

namespace crumble::test {

// What a board picture cannot show, added to the level model before the build.
using Shape = std::function<void(LevelLoader&)>;
using Place = std::pair<int, int>;  // (row, column)

inline Shape Bar(Place a, Place b) {
    return [a, b](LevelLoader& level) {
        level.barData.push_back(
            {Vector2(static_cast<float>(a.first), static_cast<float>(a.second)),
             Vector2(static_cast<float>(b.first), static_cast<float>(b.second))});
    };
}
inline Shape Portal(Place from, Place to) {
    return [from, to](LevelLoader& level) {
        level.fromToDict[Vector2(static_cast<float>(from.first), static_cast<float>(from.second))] =
            Vector2(static_cast<float>(to.first), static_cast<float>(to.second));
    };
}
inline Shape Portals(Place from, std::vector<Place> exits) {
    return [from, exits](LevelLoader& level) {
        level.fromOneToMulti = true;
        auto& listed = level.dictMultipleFromTo[GridPoint(from.first, from.second)];
        for (const auto& [row, column] : exits) listed.emplace_back(row, column);
    };
}
inline Shape Spawners(std::vector<int> cells) {
    return [cells](LevelLoader& level) { level.spawnerTileData = cells; };
}
inline Shape Both(Shape a, Shape b) {
    return [a, b](LevelLoader& level) {
        a(level);
        b(level);
    };
}

// Boards for falls: a picture plus what the picture cannot show (frame bars,
// portals, spawners), built and given a frame so every piece has started.
class FallingFixture : public BoardFixture {
protected:
    Board& Lay(const std::vector<std::string>& rows, const Shape& shape = {}, int colours = 6) {
        Build(rows, colours, [&shape](LevelLoader& level) {
            if (shape) shape(level);
        });
        Frames(1);
        return board();
    }

    // Frames until nothing is falling; the frames it took, -1 when it never settles.
    int FramesToSettle() {
        return FramesUntil([this] { return board().DroppingItem() == 0; });
    }

    Vector3 At(Place p) { return Cell(p.first, p.second).transform().position(); }
};

}  // namespace crumble::test
