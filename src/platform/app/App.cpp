#include "platform/app/App.h"

namespace crumble {
namespace {
App* g_current = nullptr;
}

App::App(Settings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      scheduler_(clock_),
      world_(std::make_unique<World>()),
      previous_(g_current) {
    g_current = this;
    Random::SetGlobal(&random_);
}

App::~App() {
    world_.reset();
    Random::SetGlobal(previous_ ? &previous_->random_ : nullptr);
    g_current = previous_;
}

App& App::Current() { return *g_current; }

Settings App::HeadlessSettings() {
    Settings settings;
    settings.headless = true;
    return settings;
}

// The frame order. Game code and tests rely on it; this is the one place it is written.
//   1. the clock steps (one fixed step)
//   2. input edges
//   3. Start, then Update, of every enabled component in creation order
//   4. calls by name that are due
//   5. routines, in start order
//   6. tweens
//   7. routines waiting for the end of the frame
//   8. destroys asked for this frame, or due now
//   9. a scene load asked for this frame
//  10. drawing
void App::Frame() {
    clock_.BeginFrame(kTicksPerFrame);
    world_->SetNow(clock_.time());
    world_->RunUpdates();
    scheduler_.RunCalls();
    scheduler_.RunRoutines();
    scheduler_.RunEndOfFrame();
    world_->RunDeferredDestroys();
    world_->ApplySceneLoad();
}

void App::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

int App::Run() {
    RunFrames(settings_.framesToRun());
    return 0;
}

}  // namespace crumble
