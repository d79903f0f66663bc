/*
 * Translates SDL events into the input layer's own events. Translate chooses by event type and
 * relies on small helpers for button numbers, coordinates and key codes; an event the input layer
 * has no use for gives an empty result. No state is kept, so each event is translated on its own.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

namespace crumble {
namespace {

// SDL numbers the middle button 2 and the right one 3, while the input layer has secondary 1 and
// middle 2, so the numbers cannot be passed through. Other buttons, such as side buttons, give -1
// and are dropped by Translate.
int ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL measures y down from the top edge, so it is flipped here: y 20 on a screen 720 high becomes
// 700. The height must be in the same units as the event's coordinates.
Vector2 ScreenPoint(int x, int y, int screenHeight) {
    return {static_cast<float>(x), static_cast<float>(screenHeight - y)};
}

}  // namespace

Key SdlInput::KeyFor(int sdlKeycode) {
    // SDL's letter codes are consecutive, and so are the letters in Key, so the offset carries
    // over: SDLK_c is 2 past SDLK_a and gives Key::C. Reordering the letters in Key would break
    // this.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (sdlKeycode - SDLK_a));
    }
    // The same offset rule for the digits of the main keyboard; keypad digits have other codes and
    // end as None.
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (sdlKeycode - SDLK_0));
    }
    switch (sdlKeycode) {
        // The back button of an Android device arrives as SDLK_AC_BACK and acts as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::None;
    }
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, int screenHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonFor(event.button.button);
            if (button < 0) return std::nullopt;
            const Vector2 at = ScreenPoint(event.button.x, event.button.y, screenHeight);
            return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(at, button)
                                                     : InputEvent::PointerUp(at, button);
        }
        case SDL_MOUSEMOTION:
            return InputEvent::PointerMove(
                ScreenPoint(event.motion.x, event.motion.y, screenHeight));
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return std::nullopt;  // held keys are not new presses
            const Key key = KeyFor(event.key.keysym.sym);
            // Keys outside the mapping end here; what they type still arrives as a separate text
            // event.
            if (key == Key::None) return std::nullopt;
            return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
        }
        case SDL_TEXTINPUT:
            // SDL's text is a zero-terminated buffer inside the event, so it is copied into a
            // string that can wait in the queue.
            return InputEvent::Typed(event.text.text);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // The position keeps its default, as the pointer events carry it; the finger id is
            // what lets a touch-up find its touch-down.
            InputEvent touch;
            touch.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                                                      : InputEvent::Type::TouchUp;
            touch.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            return touch;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace crumble
