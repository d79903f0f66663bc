/*
 * Keeps isOn and the two child pictures in step: both public calls go through Show, which
 * activates one picture and deactivates the other, skipping a child that was not found.
 */
#include "ui/framework/ExToggle.h"

#include "platform/core/GameObject.h"

namespace crumble {

void ExToggle::Awake() {
    if (Transform* on = transform().Find("ToggleOn")) goToggleOn = &on->gameObject();
    if (Transform* off = transform().Find("ToggleOff")) goToggleOff = &off->gameObject();
}

void ExToggle::ToggleOn() {
    Show(true);
}

void ExToggle::ToggleOff() {
    Show(false);
}

void ExToggle::Show(bool on) {
    isOn = on;
    if (goToggleOff) goToggleOff->SetActive(!on);
    if (goToggleOn) goToggleOn->SetActive(on);
}

}  // namespace crumble
