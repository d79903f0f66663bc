#pragma once

#include <optional>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace crumble {

// Turns the window's SDL events into input events. Pointer positions arrive
// in the renderer's game pixels from the top-left and leave in screen pixels
// from the bottom-left; screenHeight is the game screen's height.
class SdlInput {
public:
    static std::optional<InputEvent> Translate(const SDL_Event& event, int screenHeight);
    static Key KeyFor(int sdlKeycode);
};

}  // namespace crumble
