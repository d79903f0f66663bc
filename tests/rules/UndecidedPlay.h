#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"

namespace crumble::test {

// The whole play scene on a level that stays undecided while a test runs:
// moves to spare and a target no test meets, so neither the periodic check nor
// an end of turn wins or fails the level underneath it.
class UndecidedPlay : public PlayFixture {
protected:
    template <class Shape>
    Board& Open(const std::vector<std::string>& rows, int colours, Shape shape) {
        return Play(rows, colours, [&shape](LevelLoader& level) {
            level.moves = 30;
            level.gameTargetData.push_back(
                std::make_unique<GameTarget>(GameTargetType::Cookie, 6, 99, "Prefabs/Cookies/f5"));
            shape(level);
        });
    }
    Board& Open(const std::vector<std::string>& rows, int colours = 6) {
        return Open(rows, colours, [](LevelLoader&) {});
    }
};

}  // namespace crumble::test
