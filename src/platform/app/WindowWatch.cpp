#include "platform/app/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace crumble {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's handlers are the whole process's, and the display may report its loss
// while SDL closes it after the window is gone, so what they touch lives here.
struct Watched {
    Display* display = nullptr;
    Window window = 0;  // 0 once the watch is over
    bool windowDestroyed = false;
    bool displayLost = false;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIOError = nullptr;
    int glxErrors = 0;  // the GL layer's first error code on this display
    bool installed = false;
};
Watched g_watched;

// Drawing into a window that another program destroyed fails with these (the
// GL layer's own "bad drawable" among them); every other error goes where it
// went before.
int OnError(Display* display, XErrorEvent* error) {
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable ||
                      (g_watched.glxErrors > 0 && error->error_code == g_watched.glxErrors + 2);
    if (g_watched.window != 0 && display == g_watched.display && gone) {
        g_watched.windowDestroyed = true;
        return 0;
    }
    return g_watched.previousError ? g_watched.previousError(display, error) : 0;
}

int OnIOError(Display* display) {
    if (display == g_watched.display) {
        g_watched.displayLost = true;
        return 0;
    }
    return g_watched.previousIOError ? g_watched.previousIOError(display) : 0;
}

// Called where Xlib would end the process; the connection stays dead and
// every later call on it returns at once.
void OnIOErrorExit(Display*, void*) {
    g_watched.displayLost = true;
}

}  // namespace

WindowWatch::WindowWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_watched.display = info.info.x11.display;
    g_watched.window = info.info.x11.window;
    g_watched.windowDestroyed = false;
    g_watched.displayLost = false;
    int opcode = 0, firstEvent = 0;
    if (!XQueryExtension(g_watched.display, "GLX", &opcode, &firstEvent, &g_watched.glxErrors)) {
        g_watched.glxErrors = 0;
    }
    if (!g_watched.installed) {
        g_watched.previousError = XSetErrorHandler(&OnError);
        g_watched.previousIOError = XSetIOErrorHandler(&OnIOError);
        g_watched.installed = true;
    }
    XSetIOErrorExitHandler(g_watched.display, &OnIOErrorExit, nullptr);
}

void WindowWatch::Follow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (g_watched.window == 0 || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    g_watched.window = info.info.x11.window;
}

void WindowWatch::Settle() {
    if (g_watched.display && !g_watched.displayLost) XSync(g_watched.display, False);
}

// The handlers stay: SDL closes the display later, and a connection already
// lost must not end the process then.
WindowWatch::~WindowWatch() {
    g_watched.window = 0;
}

bool WindowWatch::windowDestroyed() const {
    return g_watched.windowDestroyed;
}

bool WindowWatch::displayLost() const {
    return g_watched.displayLost;
}

#else

WindowWatch::WindowWatch(SDL_Window*) {}
WindowWatch::~WindowWatch() = default;
void WindowWatch::Follow(SDL_Window*) {}
void WindowWatch::Settle() {}
bool WindowWatch::windowDestroyed() const {
    return false;
}
bool WindowWatch::displayLost() const {
    return false;
}

#endif

}  // namespace crumble
