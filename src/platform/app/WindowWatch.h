#pragma once

struct SDL_Window;

namespace crumble {

// Watches the display under the window for what SDL does not report: the
// window destroyed by another program, or the connection to the display lost
// (its server ended). Xlib's own answer to either is to end the process on the
// spot, in the middle of a frame; here they only mark the window as gone, and
// the game's loop ends in order. X11 displays are watched; on others it sees
// nothing. One window is watched at a time.
class WindowWatch {
public:
    explicit WindowWatch(SDL_Window* window);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // SDL makes the window anew when a renderer needs other settings: follows
    // it to its present one.
    void Follow(SDL_Window* window);

    // Takes the display's answers to what was asked of it so far, so that
    // errors about a window that is gone come here while it is watched.
    void Settle();

    bool windowDestroyed() const;
    bool displayLost() const;
};

}  // namespace crumble
