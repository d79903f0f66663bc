#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace crumble {

class GameObject;

// The bursts and sounds a removal or a marker hit leaves behind.
class RemovalEffects {
public:
    // Asked for as the lifetime of a pooled effect: gone 5 s later.
    static constexpr float kTimed = -1;

    // An effect from the pool at a world position; `lifetime` kTimed ends it
    // 5 s later, 0 leaves it to its own timer.
    static GameObject* Pooled(std::string_view path, Vector3 at, float lifetime = 0);
    // An effect made from its template at a world position, drawn on the
    // effects layer and gone 3 s later.
    static GameObject* Object(std::string_view path, Vector3 at);
    static void Sound(std::string_view path);
};

}  // namespace crumble
