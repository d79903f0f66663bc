#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/EventHandlers.h"

namespace crumble {

class Animator;
class Button;

// Drives a button's animator by triggers: "Pressed" on the press, "Clicked" on
// the release. The click itself is the button's business.
class ButtonTransition : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Animator> m_Animator;
    Ref<Button> m_Button;
    std::string m_Normal = "Normal";
    std::string m_Pressed = "Pressed";
    std::string m_Clicked = "Clicked";

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Start() override;

private:
    void Fire(const std::string& trigger);
};

}  // namespace crumble
