/*
 * Works out which state a widget is in and shows it on the target graphic. Pointer handlers and
 * enabling or disabling change the inputs and call ShowState, which records the state and either
 * swaps the sprite or sets up a tint. Update then carries the tint to its goal frame by frame, and
 * also catches state changes that came without an event.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

Color Scaled(Color c, float multiplier) {
    // Alpha is scaled too, and each channel stops at 1: 0.78 times 1.5 gives 1, not 1.17.
    return {std::min(1.0f, c.r * multiplier), std::min(1.0f, c.g * multiplier),
            std::min(1.0f, c.b * multiplier), std::min(1.0f, c.a * multiplier)};
}

}  // namespace

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    // A graphic chosen before Awake is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ShowState(true);
}

void Selectable::OnEnable() {
    ShowState(true);
}

void Selectable::OnDisable() {
    // Cleared first, so that a press or hover cut short by disabling does not show again on the
    // next enable.
    pointerInside_ = pointerDown_ = false;
    ShowState(true);
}

void Selectable::OnCopied(const CopyMap& map) {
    targetGraphic_ = map.Remap(targetGraphic_);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::StateOf(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: a widget that is not interactable shows Disabled even while held,
    // and a held one stays Pressed when the pointer slides off it.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ShowState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ShowState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ShowState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ShowState(false);
}

// ---------------------------------------------------------------------------
// Transitions

Color Selectable::StateColor(State state) const {
    switch (state) {
        case State::Normal:
            return Scaled(colors_.normal, colors_.colorMultiplier);
        case State::Highlighted:
            return Scaled(colors_.highlighted, colors_.colorMultiplier);
        case State::Pressed:
            return Scaled(colors_.pressed, colors_.colorMultiplier);
        case State::Disabled:
            return Scaled(colors_.disabled, colors_.colorMultiplier);
    }
    return Color::white();
}

std::shared_ptr<Sprite> Selectable::StateSprite(State state) const {
    switch (state) {
        case State::Highlighted:
            return spriteState_.highlighted;
        case State::Pressed:
            return spriteState_.pressed;
        case State::Disabled:
            return spriteState_.disabled;
        // Normal has no picture of its own, so ShowState passes null as the override.
        case State::Normal:
            break;
    }
    return nullptr;
}

void Selectable::ShowState(bool instant) {
    Graphic* graphic = targetGraphic_.get();
    // An inactive or disabled component shows Normal; Disabled is for one that is running but not
    // interactable.
    const State state = isActiveAndEnabled() ? currentState() : State::Normal;
    // Recorded even without a graphic, or Update would see a difference and call this again every
    // frame.
    shown_ = state;
    if (!graphic) return;
    if (transition_ == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(graphic))
            image->SetOverrideSprite(StateSprite(state));
        return;
    }
    const Color target = transition_ == Transition::ColorTint ? StateColor(state) : Color::white();
    // Starting from the tint on screen lets a fade that is interrupted halfway turn towards the
    // new colour without a jump.
    tintFrom_ = graphic->tint();
    tintTo_ = target;
    tintElapsed_ = 0;
    if (instant || colors_.fadeDuration <= 0) graphic->SetTint(target);
}

void Selectable::Update() {
    // Canvas groups switch interactability without telling anyone.
    if (currentState() != shown_) ShowState(false);
    Graphic* graphic = targetGraphic_.get();
    if (!graphic || transition_ != Transition::ColorTint || graphic->tint() == tintTo_) return;
    tintElapsed_ += Time::unscaledDeltaTime();
    // With a fade of 0.1 seconds, 0.025 elapsed gives 0.25. The cap makes a long frame end on the
    // target, and a zero duration skips the division.
    const float t = colors_.fadeDuration > 0
                        ? std::min(1.0f, static_cast<float>(tintElapsed_ / colors_.fadeDuration))
                        : 1.0f;
    graphic->SetTint(Color::Lerp(tintFrom_, tintTo_, t));
}

}  // namespace crumble
