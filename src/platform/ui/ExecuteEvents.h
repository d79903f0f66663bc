#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace crumble {

// Calls the handlers of one kind on an object, or on the first object up its
// parents that has one. Each call goes through the world's guard, so a handler
// that throws is logged with its object and the others still hear the event.
class ExecuteEvents {
public:
    template <class Handler>
    static bool HasHandler(const GameObject& object) {
        for (const auto& component : object.components()) {
            if (component->isActiveAndEnabled() && component->template As<Handler>()) {
                return true;
            }
        }
        return false;
    }

    // The object at or above `start` that would handle the event; null for none.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
            if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }

    // Runs `call` on every enabled handler of the kind on the object. True
    // when there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, const char* hook, const Call& call) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& component : target->components()) {
            if (component->isActiveAndEnabled() && component->template As<Handler>()) {
                handlers.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& handler : handlers) {
            Component* component = handler.get();
            if (!component || !component->isActiveAndEnabled()) continue;
            World::Guard(*component, hook, [&] { call(*component->template As<Handler>()); });
        }
        return !handlers.empty();
    }

    // Execute on the first object at or above `start` that handles the event;
    // that object, or null.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* start, const char* hook, const Call& call) {
        GameObject* target = GetEventHandler<Handler>(start);
        Execute<Handler>(target, hook, call);
        return target;
    }
};

}  // namespace crumble
