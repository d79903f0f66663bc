#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"

namespace crumble::test {

// The play scene on a still board (no line of three, and one move left for
// the player, so nothing reshuffles it), with one cookie target no test meets,
// so the level stays undecided until a test decides it.
class ScreenFixture : public PlayFixture {
protected:
    inline static const std::vector<std::string> kStill = {"1 1 2 3", "2 3 1 4", "3 4 4 1",
                                                           "4 2 3 2"};
    static constexpr int kMoves = 23;
    static constexpr int kSeconds = 90;

    Board& OpenStill(bool timed = false, int levelNumber = 7) {
        return Play(kStill, 6, [&](LevelLoader& model) {
            model.level = levelNumber;
            model.moves = kMoves;
            model.timeMode = timed;
            model.timeTotal = timed ? kSeconds : 0;
            model.gameTargetData.push_back(
                std::make_unique<GameTarget>(GameTargetType::Cookie, 5, 30, "Prefabs/Cookies/f4"));
        });
    }
};

}  // namespace crumble::test
