/*
 * Turns presses and releases into animator triggers. Start takes the animator from its own object
 * unless one was assigned, and while there is none both events pass without effect.
 */
#include "ui/framework/ButtonTransition.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace crumble {

void ButtonTransition::Start() {
    if (!m_Animator) m_Animator = GetComponent<Animator>();
    if (!m_Button) m_Button = GetComponent<Button>();
}

void ButtonTransition::OnPointerDown(PointerEventData&) {
    Fire(m_Pressed);
}

void ButtonTransition::OnPointerUp(PointerEventData&) {
    Fire(m_Clicked);
}

void ButtonTransition::Fire(const std::string& trigger) {
    if (m_Animator) m_Animator->SetTrigger(trigger);
}

}  // namespace crumble
