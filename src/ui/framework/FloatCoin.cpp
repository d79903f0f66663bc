/*
 * Shows a coin number that grows into view, moves to its target and counts upward in a routine.
 * Start shrinks the object to nothing and sets 30, so a number set before it is overwritten.
 */
#include "ui/framework/FloatCoin.h"

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace crumble {

void FloatCoin::Awake() {
    if (Transform* text = transform().Find("TextNumber")) {
        textNumber = text->gameObject().GetComponent<Text>();
    }
}

void FloatCoin::Start() {
    transform().SetLocalScale({0, 0, 0});
    SetNumber(kStartNumber);
}

void FloatCoin::SetNumber(int num) {
    m_Number = num;
    ShowNumber();
}

void FloatCoin::MoveTo() {
    Tween::Scale(transform(), 1, duration).SetEase(ease);
    if (target) Tween::Move(transform(), target->position(), duration).SetEase(ease);
}

void FloatCoin::NumberTo(int numTo) {
    if (inNumberUpCoroutine) return;
    StartRoutine(NumberUp(numTo));
}

Routine FloatCoin::NumberUp(int numTo) {
    inNumberUpCoroutine = true;
    const int difference = numTo - m_Number;
    // The division drops the remainder: 30 to 60 goes by 2 in fifteen steps, 30 to 70 also by 2
    // but in twenty. Differences below 15 go by one.
    const int step = difference >= kSteps ? difference / kSteps : 1;
    // A target at or below the current number skips the loop, so this routine never counts down.
    while (m_Number < numTo) {
        m_Number = std::min(m_Number + step, numTo);
        ShowNumber();
        if (textNumber) {
            if (auto* animator = textNumber->gameObject().GetComponent<Animator>()) {
                animator->Play("NumberUp");
            }
        }
        co_await Wait(kStepSeconds);
    }
    inNumberUpCoroutine = false;
}

void FloatCoin::ShowNumber() {
    if (textNumber) textNumber->SetText(std::to_string(m_Number));
}

}  // namespace crumble
