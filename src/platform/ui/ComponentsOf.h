#pragma once

#include "platform/core/GameObject.h"

namespace crumble {

// Calls visit(T&) for each component of the object that is a T, in order,
// without gathering them first: the canvas walks run over every object each
// frame and should not allocate for it.
template <class T, class Visit>
void ForEachComponent(const GameObject& object, const Visit& visit) {
    for (const auto& component : object.components()) {
        if (auto* match = component->template As<T>()) visit(*match);
    }
}

}  // namespace crumble
