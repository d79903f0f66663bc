#pragma once

#include "game/CoreServices.h"
#include "game/Replay.h"
#include "platform/app/App.h"
#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble {

// A level played headless inside this process the way the program plays it
// with --dev --headless --level N: the app on the settings' seed, the
// persistent services, the level loaded and the play scene asked for. Tests
// and benchmarks replay games through it without starting the program.
class ReplaySession {
public:
    explicit ReplaySession(const Settings& settings);

    // Loads the level and asks for the play scene; the error says why not.
    Status Open();
    // Plays the replay through to the dump, as --replay does: the exit code.
    int Play(Replay replay);

    App& app() { return app_; }

private:
    App app_;
    CoreServices services_;
};

}  // namespace crumble
