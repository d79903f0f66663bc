#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ticks.h"
#include "platform/input/Key.h"

namespace crumble {

// One thing the player did, as the input layer receives it from the window
// or a script. Positions are screen pixels from the bottom-left corner.
struct InputEvent {
    enum class Type {
        PointerDown,  // button pressed at position
        PointerUp,    // button released at position
        PointerMove,  // pointer moved to position
        KeyDown,
        KeyUp,
        Text,       // typed text (UTF-8), for input fields
        TouchDown,  // a finger touched (the pointer events come as well)
        TouchUp,
    };

    Type type = Type::PointerMove;
    Vector2 position;
    int button = 0;  // 0 primary, 1 secondary, 2 middle
    Key key = Key::None;
    std::string text;
    std::int64_t finger = 0;

    static InputEvent PointerDown(Vector2 at, int button = 0) {
        return Pointer(Type::PointerDown, at, button);
    }
    static InputEvent PointerUp(Vector2 at, int button = 0) {
        return Pointer(Type::PointerUp, at, button);
    }
    static InputEvent PointerMove(Vector2 at) { return Pointer(Type::PointerMove, at, 0); }
    static InputEvent KeyDown(Key k) { return Keyed(Type::KeyDown, k); }
    static InputEvent KeyUp(Key k) { return Keyed(Type::KeyUp, k); }
    static InputEvent Typed(std::string utf8) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(utf8);
        return e;
    }

private:
    static InputEvent Pointer(Type type, Vector2 at, int button) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        return e;
    }
    static InputEvent Keyed(Type type, Key k) {
        InputEvent e;
        e.type = type;
        e.key = k;
        return e;
    }
};

// An event of a replay or test script, applied in the first frame whose game
// time has reached `at`.
struct ScriptedInput {
    Ticks at = 0;
    InputEvent event;
};

}  // namespace crumble
