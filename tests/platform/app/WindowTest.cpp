/*
 * Pushes SDL events into the queue and checks which of them make PumpEvents return false. The
 * fixture opens a window without a real display, and the cases share it, one event at a time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/Window.h"

namespace crumble {
namespace {

// A window on SDL's dummy video driver, named on purpose so it is allowed.
class WindowEvents : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when its video starts, so it must be set before the window opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto opened = Window::Open("test");
        ASSERT_TRUE(opened.ok()) << opened.error();
        window_ = std::move(opened).value();
    }
    void TearDown() override {
        window_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<Window> window_;
};

SDL_Event QuitEvent() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id, SDL_Window* window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    // The event carries the window's id, not its pointer.
    event.window.windowID = SDL_GetWindowID(window);
    return event;
}

SDL_Event KeyEvent() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_a;
    return event;
}

TEST_F(WindowEvents, TheWindowClosingOrTheQuitRequestEndTheLoopAndNothingElseDoes) {
    struct Case {
        std::string name;
        SDL_Event event;
        bool staysOpen;
    };
    const Case cases[] = {
        {"quit", QuitEvent(), false},
        {"window closed", WindowEvent(SDL_WINDOWEVENT_CLOSE, window_->handle()), false},
        {"window hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN, window_->handle()), true},
        {"key", KeyEvent(), true},
    };
    for (const Case& c : cases) {
        // SDL_PushEvent takes a non-const pointer, so the const case is copied.
        SDL_Event event = c.event;
        // A result of 1 means queued; 0 would mean that an event filter dropped it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_EQ(window_->PumpEvents(1280), c.staysOpen) << c.name;
        EXPECT_FALSE(window_->destroyedFromOutside()) << c.name;
        EXPECT_FALSE(window_->displayLost()) << c.name;
    }
}

}  // namespace
}  // namespace crumble
