#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class GameObject;

// A tab of two pictures: the child "ToggleOn" shows while on, "ToggleOff" while off.
class ExToggle : public Behaviour {
public:
    bool isOn = false;
    Ref<GameObject> goToggleOn;
    Ref<GameObject> goToggleOff;

    void ToggleOn();
    void ToggleOff();

protected:
    void Awake() override;

private:
    void Show(bool on);
};

}  // namespace crumble
