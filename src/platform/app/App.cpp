#include "platform/app/App.h"

#include <mutex>

#include "platform/anim/AnimKinds.h"
#include "platform/app/FixedStep.h"
#include "platform/app/Window.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioKinds.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Physics2DKinds.h"
#include "platform/render/RenderKinds.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIKinds.h"
#include "platform/ui/UIRenderer.h"

namespace crumble {
namespace {
thread_local App* g_current = nullptr;

// The resource folder, its loads and the kind registries are shared by every
// app in the process; apps on other threads take turns with them.
std::mutex& SharedServices() {
    static std::mutex shared;
    return shared;
}
}  // namespace

App::App(Settings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      scheduler_(clock_),
      tweens_(clock_),
      audio_(AudioBackend::Create(settings_.headless)),
      world_(std::make_unique<World>()),
      previous_(g_current) {
    g_current = this;
    world_->SetServices(&scheduler_, &tweens_);
    Random::SetGlobal(&random_);
    const std::lock_guard<std::mutex> shared(SharedServices());
    Resources::SetFolder(settings_.resourcesDir.empty()
                             ? Resources::DefaultFolder()
                             : std::filesystem::path(settings_.resourcesDir));
    RegisterAudioKinds();
    RegisterRenderKinds();
    RegisterPhysics2DKinds();
    RegisterAnimKinds();
    RegisterUIKinds();
    OpenScreen();
}

App::~App() {
    // Background loads still on their way were asked for by this game's objects.
    {
        const std::lock_guard<std::mutex> shared(SharedServices());
        Resources::DropPendingLoads();
    }
    // Everything timed ends while the world and its objects still exist: the
    // objects go first (each ends what it owns), then whatever is left.
    world_->DestroyAll();
    scheduler_.Shutdown();
    tweens_.Shutdown();
    world_.reset();
    Random::SetGlobal(previous_ ? &previous_->random_ : nullptr);
    g_current = previous_;
}

App& App::Current() {
    return *g_current;
}

// A window when one is asked for and can be had; otherwise the software
// screen in memory, so drawing and captures work the same headless.
void App::OpenScreen() {
    if (!settings_.headless) {
        auto window = Window::Open("Crumble");
        if (window) {
            auto renderer = Renderer::CreateForWindow(
                window.value()->handle(), Screen::kReferenceWidth, Screen::kReferenceHeight, true);
            if (renderer) {
                window_ = std::move(window).value();
                renderer_ = std::move(renderer).value();
                drawEveryFrame_ = true;
                return;
            }
            Log::Error("the window cannot draw: ", renderer.error());
        } else {
            Log::Error("the window did not open: ", window.error());
        }
    }
    auto renderer = Renderer::CreateSoftware(Screen::kReferenceWidth, Screen::kReferenceHeight);
    if (!renderer) {
        Log::Error("no screen to draw on: ", renderer.error());
        return;
    }
    renderer_ = std::move(renderer).value();
}

Settings App::HeadlessSettings() {
    Settings settings;
    settings.headless = true;
    return settings;
}

// The frame order. Game code and tests rely on it; this is the one place it is written.
//   0. the frame hook, when one is set (App::SetBeforeFrame)
//   1. the clock steps (one fixed step)
//   2. input edges (Input::BeginFrame), then interface events: the canvases
//      are laid out and the pointer's down, up, click, drag, enter and exit
//      reach their handlers (EventSystem::Process), then asset deliveries:
//      finished background loads reach their callers (Resources::DeliverCompleted);
//      a headless program run first waits for every load started before the frame
//   3. Start, then Update, of every enabled component in creation order
//      (animators, skeletons and particle systems step here, as components)
//   4. calls by name that are due
//   5. tweens (routines awaiting one that ends resume here)
//   6. routines, in start order: after the tweens, so a routine that waited
//      as long as a tween it started finds the tween at its end value
//   7. routines waiting for the end of the frame
//   8. destroys asked for this frame, or due now
//   9. a scene load asked for this frame
//  10. drawing: every camera in depth order (SceneRenderer), then the
//      canvases over them by sorting order (UIRenderer), the world's sprites
//      on the "UI" sorting layer among the canvases by order; headless runs
//      draw only when asked (App::CaptureFrame) unless SetDrawEveryFrame
void App::Frame() {
    if (beforeFrame_) beforeFrame_();
    clock_.BeginFrame(kTicksPerFrame);
    world_->SetNow(clock_.time());
    input_.BeginFrame(clock_.time());
    eventSystem_.Process();
    if (waitForLoads_) Resources::WaitForPendingLoads();
    {
        const std::lock_guard<std::mutex> shared(SharedServices());
        Resources::DeliverCompleted();
    }
    world_->RunUpdates();
    scheduler_.RunCalls();
    tweens_.Step();
    scheduler_.RunRoutines();
    scheduler_.RunEndOfFrame();
    world_->RunDeferredDestroys();
    world_->ApplySceneLoad();
    if (drawEveryFrame_ && !skipDraw_) Draw();
}

void App::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

int App::Run() {
    if (!settings_.headless && !window_) {
        Log::Error("no window to play in; try --headless");
        return 1;
    }
    if (window_) {
        RunWindowed();
    } else {
        RunHeadless();
    }
    if (window_ && window_->displayLost()) {
        Log::Error("the connection to the display was lost; the game has stopped");
        return 1;
    }
    if (window_ && window_->destroyedFromOutside()) {
        // As if the player had closed it, but there is nothing left to capture.
        Log::Warning("the window was destroyed by another program; the game has stopped");
        if (!settings_.capture.empty()) {
            Log::Error("capture not written: the window is gone");
            return 1;
        }
        return 0;
    }
    if (!settings_.capture.empty()) {
        if (const Status saved = SaveCapture(settings_.capture); !saved) {
            Log::Error("capture not written: ", saved.error());
            return 1;
        }
    }
    return 0;
}

void App::RunHeadless() {
    const int frames = settings_.framesToRun();
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame();
}

// The window's loop: real time feeds the fixed step, each step is one Frame,
// and only the last step of a catch-up batch draws before the picture is shown.
void App::RunWindowed() {
    const int budget = settings_.framesToRun();  // -1: until the window closes
    FixedStep step;
    window_->TakeElapsed();
    while (!quitRequested_) {
        if (!window_->PumpEvents(renderer_->height())) break;
        const int steps = step.Advance(window_->TakeElapsed());
        for (int i = 0; i < steps && !quitRequested_; ++i) {
            skipDraw_ = i + 1 < steps;
            Frame();
            if (budget >= 0 && clock_.frameCount() >= budget) quitRequested_ = true;
        }
        skipDraw_ = false;
        if (steps > 0) {
            renderer_->Present();
        } else {
            window_->Idle();
        }
    }
}

void App::SetVSync(bool on) {
    vsync_ = on;
    if (window_) renderer_->SetVSync(on);
}

void App::Draw() {
    if (!renderer_) return;
    renderer_->BeginFrame();
    SceneRenderer scene(*renderer_);
    scene.DrawWorld();
    UIRenderer::Draw(*renderer_, &scene);
    scene.DrawRaisedBelow(std::nullopt);
}

Result<PixelBuffer> App::CaptureFrame() {
    if (!renderer_) return Result<PixelBuffer>::Failure("there is no screen");
    Draw();
    return renderer_->ReadPixels();
}

Status App::SaveCapture(const std::filesystem::path& file) {
    auto pixels = CaptureFrame();
    if (!pixels) return Status::Failure(pixels.error());
    return pixels->SavePng(file);
}

Status App::SetScreenSize(int width, int height) {
    if (window_) return Status::Failure("the window sets its own screen size");
    // The old screen goes first so the new one becomes the current renderer.
    renderer_.reset();
    auto renderer = Renderer::CreateSoftware(width, height);
    if (!renderer) {
        auto standard = Renderer::CreateSoftware(Screen::kReferenceWidth, Screen::kReferenceHeight);
        if (standard) renderer_ = std::move(standard).value();
        return Status::Failure(renderer.error());
    }
    renderer_ = std::move(renderer).value();
    return {};
}

void App::SetWindowSize(int width, int height) {
    if (window_) window_->SetSize(width, height);
}

}  // namespace crumble
