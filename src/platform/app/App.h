#pragma once

#include <functional>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Renderer.h"
#include "platform/sys/Random.h"
#include "platform/sys/Settings.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"

namespace crumble {

class Window;

// The running game: owns the engine's parts and runs the frame. Each app has
// its own clock, scheduler, tweens and world, and its objects use those; the
// "current" app is the one made last on this thread, so apps on different
// threads (parallel headless runs) do not meet.
class App {
public:
    explicit App(Settings settings = HeadlessSettings());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static constexpr int kFramesPerSecond = static_cast<int>(kTicksPerSecond / kTicksPerFrame);

    // The app made last on this thread.
    static App& Current();
    static Settings HeadlessSettings();

    // One frame of the game, always in the same order (see App.cpp).
    void Frame();
    // Called at the very start of every frame, before the clock steps: a
    // driver that feeds input frame by frame into the window's own loop (a
    // replay shown at real speed) hooks in here. Null removes it.
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    void RunFrames(int count);
    // Runs until the frame budget of the settings is spent, or until the
    // player closes the window or the game quits. Then writes the capture the
    // settings ask for. Returns the exit code.
    int Run();
    // Ends Run after the current frame (the game's "quit").
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- drawing ---
    // The drawing phase on its own: the scene as it is now, into the renderer.
    void Draw();
    // Draws the scene as it is now and reads the picture back.
    Result<PixelBuffer> CaptureFrame();
    Status SaveCapture(const std::filesystem::path& file);
    // Headless runs draw only when asked (CaptureFrame, a capture at the end);
    // with this on, every frame's drawing phase draws. Always on in a window.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Headless program runs are the same every time: each frame first waits
    // for the background loads started before it. Tests that hold a load back
    // on purpose leave this off.
    void SetWaitForLoadsEachFrame(bool on) { waitForLoads_ = on; }
    // Headless only: the size of the screen in pixels (720x1280 by default).
    Status SetScreenSize(int width, int height);
    // Desktop only: the window's size in screen coordinates.
    void SetWindowSize(int width, int height);
    bool hasWindow() const { return window_ != nullptr; }

    // --- pacing ---
    // The window runs whole frames of 1/60 s of game time, one for each 1/60 s
    // of real time (the fixed step), so its frame rate is always 60; headless
    // runs go as fast as they can. With vertical sync off the window waits for
    // the fixed step's next frame by itself, not for the display's refresh.
    void SetVSync(bool on);
    bool vsync() const { return vsync_; }

    const Settings& settings() const { return settings_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return world_->scenes(); }
    Renderer& renderer() { return *renderer_; }
    Input& input() { return input_; }
    EventSystem& eventSystem() { return eventSystem_; }
    AudioBackend& audio() { return *audio_; }

private:
    void OpenScreen();
    void RunHeadless();
    void RunWindowed();

    Settings settings_;
    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    TweenManager tweens_;
    Input input_;
    EventSystem eventSystem_;  // after the input: it answers the input's pointer-over-UI test
    std::unique_ptr<Window> window_;      // null when headless
    std::unique_ptr<Renderer> renderer_;  // after the window: it goes first
    bool drawEveryFrame_ = false;
    bool waitForLoads_ = false;
    bool skipDraw_ = false;  // catch-up steps of the window draw nothing
    bool quitRequested_ = false;
    std::function<void()> beforeFrame_;
    bool vsync_ = true;
    std::unique_ptr<AudioBackend> audio_;  // the mixer in a window, silent headless
    // Declared last so the objects go first, while the services they call still live.
    std::unique_ptr<World> world_;
    App* previous_ = nullptr;
};

}  // namespace crumble
