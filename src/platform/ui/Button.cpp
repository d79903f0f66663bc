/*
 * Passes a click on to onClick, unless the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

namespace crumble {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace crumble
