#include "platform/app/Window.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace crumble {

Result<std::unique_ptr<Window>> Window::Open(const std::string& title, int width, int height) {
    using R = Result<std::unique_ptr<Window>>;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return R::Failure(std::string("no video: ") + SDL_GetError());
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

Window::Window(SDL_Window* window) : window_(window), lastCounter_(SDL_GetPerformanceCounter()) {}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents(int screenHeight) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            open = false;
        if (auto translated = SdlInput::Translate(event, screenHeight))
            Input::Push(std::move(*translated));
    }
    return open;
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
