#pragma once

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace crumble {

// A pressable widget: onClick runs when a press and its release both land on
// it (EventSystem.h), while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    UIEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;

private:
    UIEvent<> onClick_;
};

}  // namespace crumble
