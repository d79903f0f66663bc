#pragma once

#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Ticks.h"

struct SDL_Window;

namespace crumble {

class WindowWatch;

// The desktop window: portrait, resizable, high-DPI aware. It owns SDL's video
// system while it is open, passes the player's events to Input and measures
// the real time that passes between frames.
class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static Result<std::unique_ptr<Window>> Open(const std::string& title, int width = kDefaultWidth,
                                                int height = kDefaultHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }

    // Hands the waiting events to Input; false once the player closed the
    // window, or it went away under the game.
    bool PumpEvents(int screenHeight);
    // Why it went away when the player did not close it: another program
    // destroyed it, or the connection to the display was lost.
    bool destroyedFromOutside() const;
    bool displayLost() const;
    // Real time since the last call, in ticks.
    Ticks TakeElapsed();
    // Sets the window's size in screen coordinates (the desktop resolution).
    void SetSize(int width, int height);
    // Gives the processor back when no frame was due.
    void Idle();

private:
    explicit Window(SDL_Window* window);
    // The window went away under the game (see destroyedFromOutside).
    bool Gone();

    SDL_Window* window_;
    std::unique_ptr<WindowWatch> watch_;
    unsigned long long lastCounter_;
    unsigned long long leftover_ = 0;  // counter units not yet turned into whole ticks
};

}  // namespace crumble
