#pragma once

#include <memory>

#include "platform/core/World.h"
#include "platform/sys/Random.h"
#include "platform/sys/Settings.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace crumble {

// The running game: owns the engine's parts and runs the frame. There is one
// app at a time; tests make their own headless one.
class App {
public:
    explicit App(Settings settings = HeadlessSettings());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static Settings HeadlessSettings();

    // One frame of the game, always in the same order (see App.cpp).
    void Frame();
    void RunFrames(int count);
    // Runs until the frame budget of the settings is spent. Returns the exit code.
    int Run();

    const Settings& settings() const { return settings_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return world_->scenes(); }

private:
    Settings settings_;
    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    // Declared last so the objects go first, while the services they call still live.
    std::unique_ptr<World> world_;
    App* previous_ = nullptr;
};

}  // namespace crumble
