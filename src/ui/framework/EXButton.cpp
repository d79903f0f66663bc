/*
 * Runs a two-state picture button from pointer events that reach it through the relay on its own
 * object. A press sets inDown, and a release or exit acts only while inDown is set, so one press
 * flips buttonOff at most once. Press, release and exit do nothing while the Button is missing or
 * not interactable; drags are passed on regardless.
 */
#include "ui/framework/EXButton.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"
#include "ui/framework/UUIEventListener.h"

namespace crumble {

void EXButton::Awake() {
    Fetch();
    UUIEventListener& relay = UUIEventListener::Get(gameObject());
    // The handlers stay in the relay's slots, so they hold a Ref and test it before use instead of
    // relying on a bare this.
    const Ref<EXButton> self(this);
    relay.OnPointDownEvent.push_back([self](GameObject&, PointerEventData&) {
        if (self) self->OnDown();
    });
    relay.OnPointUpEvent.push_back([self](GameObject&, PointerEventData&) {
        if (self) self->OnUp();
    });
    relay.OnPointExitEvent.push_back([self](GameObject&, PointerEventData&) {
        if (self) self->OnExit();
    });
    relay.OnDragEvent.push_back([self](GameObject& go, PointerEventData& data) {
        if (self && self->DragCallback) self->DragCallback(go, data);
    });
}

void EXButton::Fetch() {
    if (!m_Animator) m_Animator = GetComponent<Animator>();
    if (!m_Image) m_Image = GetComponent<Image>();
}

bool EXButton::Interactable() const {
    const Button* button = GetComponent<Button>();
    return button != nullptr && button->interactable();
}

void EXButton::SetInteractable(bool on) {
    if (Button* button = GetComponent<Button>()) button->SetInteractable(on);
}

void EXButton::SetOffSprite() {
    // Awake may not have run yet, and without the image ShowSprite would do nothing.
    Fetch();
    buttonOff = true;
    ShowSprite(OffPressed());
}

void EXButton::OnDown() {
    if (!Interactable()) return;
    inDown = true;
    FadeTo("ButtonDown");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
    ShowSprite(buttonOff ? OffPressed() : OnPressed());
}

void EXButton::OnUp() {
    if (!Interactable() || !inDown) return;
    inDown = false;
    FadeTo("ButtonUp");
    // The picture is picked before the flip: with buttonOff false the off picture is shown, and
    // only then does buttonOff become true.
    const std::shared_ptr<Sprite> rest = buttonOff ? OnRest() : OffRest();
    buttonOff = !buttonOff;
    ShowSprite(rest);
}

void EXButton::OnExit() {
    if (!Interactable() || !inDown) return;
    inDown = false;
    FadeTo("ButtonUp");
    ShowSprite(OnRest());
}

std::shared_ptr<Sprite> EXButton::OffRest() const {
    // An off state without its own picture borrows the on state's; if that is empty too,
    // ShowSprite leaves the image as it is.
    return OffSpriteSwap.NormalSprite ? OffSpriteSwap.NormalSprite : OnRest();
}

std::shared_ptr<Sprite> EXButton::OffPressed() const {
    return OffSpriteSwap.PressedSprite ? OffSpriteSwap.PressedSprite : OnPressed();
}

void EXButton::ShowSprite(const std::shared_ptr<Sprite>& sprite) {
    if (sprite && m_Image) m_Image->SetSprite(sprite);
}

void EXButton::FadeTo(std::string_view state) {
    if (m_Animator) m_Animator->CrossFade(state, 0.1);
}

}  // namespace crumble
