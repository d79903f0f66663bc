#pragma once

#include <SDL.h>

#include <memory>

namespace crumble {

// Owning handles for the SDL objects the render library creates. Internal to
// the platform: game code never sees SDL.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RWopsCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsCloser>;

}  // namespace crumble
