#include "ui/framework/UUIEventListener.h"

#include "platform/core/GameObject.h"

namespace crumble {

UUIEventListener& UUIEventListener::Get(GameObject& go) {
    if (auto* relay = go.GetComponent<UUIEventListener>()) return *relay;
    return *go.AddComponent<UUIEventListener>();
}

void UUIEventListener::Relay(const Slot& slot, PointerEventData& data) {
    // A handler may add handlers or destroy the object: run the ones there now,
    // while the relay lives.
    const Slot now = slot;
    const Ref<UUIEventListener> self(this);
    for (const Handler& handler : now) {
        if (!self) return;
        if (handler) handler(gameObject(), data);
    }
}

}  // namespace crumble
