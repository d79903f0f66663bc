#pragma once

#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble {

// The play scene: a camera that fits the board and the board controller,
// which builds the level that is loaded when its first frame comes.
class PlayScene {
public:
    static constexpr const char* kName = "Play";

    // The level model, kept for the whole run, and the scene: the map's level
    // buttons load a level into the model, and the scene plays it.
    static void Register();
    // With --dev and --level: registers, then loads the level (by number, or
    // from a level file with its ".hide" companion beside it). The error says
    // why the level cannot open.
    static Status Prepare(const Settings& settings);
    static void Build();
};

}  // namespace crumble
