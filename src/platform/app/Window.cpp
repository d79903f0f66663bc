#include "platform/app/Window.h"

#include <SDL.h>

#include "platform/app/WindowWatch.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace crumble {
namespace {

std::string NoDisplayMessage() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        return "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    return "the display cannot be reached";
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const std::string& title, int width, int height) {
    using R = Result<std::unique_ptr<Window>>;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return R::Failure(std::string("no video: ") + SDL_GetError());
    }
    // With no display SDL falls back to drawing off screen, and the game would
    // play where nobody sees it. That is only right when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (!chosen || !*chosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return R::Failure(NoDisplayMessage());
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return R::Failure(std::move(error));
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::Window(SDL_Window* window)
    : window_(window),
      watch_(std::make_unique<WindowWatch>(window)),
      lastCounter_(SDL_GetPerformanceCounter()) {}

Window::~Window() {
    SDL_DestroyWindow(window_);
    watch_->Settle();
    // SDL's video system puts Xlib's own error handling back before it closes
    // the display, and Xlib ends the process on an error about a window that
    // is gone or on a dead connection; so then it is left for the process's end.
    if (!destroyedFromOutside() && !displayLost()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // Watched until the display is closed: destroying a window that is
    // already gone reports an error on the way.
    watch_.reset();
}

bool Window::destroyedFromOutside() const {
    return watch_->windowDestroyed();
}

bool Window::displayLost() const {
    return watch_->displayLost();
}

bool Window::PumpEvents(int screenHeight) {
    if (Gone()) return false;
    watch_->Follow(window_);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            open = false;
        if (auto translated = SdlInput::Translate(event, screenHeight))
            Input::Push(std::move(*translated));
    }
    return open && !Gone();
}

bool Window::Gone() {
    if (displayLost()) return true;
    if (!destroyedFromOutside()) return false;
    // The display's server ending can destroy the window first: tell the two
    // apart before the game says which it was.
    watch_->Settle();
    return true;
}

Ticks Window::TakeElapsed() {
    const unsigned long long now = SDL_GetPerformanceCounter();
    const unsigned long long frequency = SDL_GetPerformanceFrequency();
    // Whole ticks only; the rest carries over so no time is lost to rounding.
    const unsigned long long units =
        (now - lastCounter_) * static_cast<unsigned long long>(kTicksPerSecond) + leftover_;
    lastCounter_ = now;
    leftover_ = units % frequency;
    return static_cast<Ticks>(units / frequency);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::Idle() {
    SDL_Delay(1);
}

}  // namespace crumble
