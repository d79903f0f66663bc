#pragma once

#include <functional>
#include <vector>

#include "platform/time/Behaviour.h"
#include "platform/ui/EventHandlers.h"

namespace crumble {

class GameObject;
struct PointerEventData;

// Relays the pointer's drag, down, up and exit on its object to the handlers
// added to each slot, in the order they were added. Clicks are not relayed.
class UUIEventListener : public Behaviour,
                         public IDragHandler,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerExitHandler {
public:
    using Handler = std::function<void(GameObject&, PointerEventData&)>;
    using Slot = std::vector<Handler>;

    Slot OnDragEvent;
    Slot OnPointDownEvent;
    Slot OnPointUpEvent;
    Slot OnPointExitEvent;

    // The relay on `go`, added when it has none.
    static UUIEventListener& Get(GameObject& go);

    void OnDrag(PointerEventData& data) override { Relay(OnDragEvent, data); }
    void OnPointerDown(PointerEventData& data) override { Relay(OnPointDownEvent, data); }
    void OnPointerUp(PointerEventData& data) override { Relay(OnPointUpEvent, data); }
    void OnPointerExit(PointerEventData& data) override { Relay(OnPointExitEvent, data); }

private:
    void Relay(const Slot& slot, PointerEventData& data);
};

}  // namespace crumble
