#pragma once

#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble {

// The play scene as the developer's level jump opens it, before the menus
// exist: a camera that fits the board and the board controller, which builds
// the level that is loaded when its first frame comes.
class PlayScene {
public:
    static constexpr const char* kName = "Play";

    // With --dev and --level: makes the level model, loads the level (by
    // number, or from a level file with its ".hide" companion beside it) and
    // registers the scene. The error says why the level cannot open.
    static Status Prepare(const Settings& settings);
    static void Build();
};

}  // namespace crumble
