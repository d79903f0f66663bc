#pragma once

#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Animator;
class GameObject;
class Image;
class Sprite;
struct PointerEventData;

// The two pictures of one state of a button; either may be empty.
struct EXSpriteSwap {
    std::shared_ptr<Sprite> NormalSprite;
    std::shared_ptr<Sprite> PressedSprite;
};

// An image button with an on and an off state (a sound switch): a press shows
// the pressed picture of the state it is in, the release shows the resting
// picture of the other state and flips it. Needs a Button, an Image and
// (optionally) an Animator on its object; hears the pointer through the
// object's relay.
class EXButton : public Behaviour {
public:
    EXSpriteSwap OnSpriteSwap;
    EXSpriteSwap OffSpriteSwap;
    Ref<Animator> m_Animator;
    Ref<Image> m_Image;
    std::function<void(GameObject&, PointerEventData&)> DragCallback;
    bool inDown = false;
    bool buttonOff = false;

    bool Interactable() const;
    void SetInteractable(bool on);
    // Works before the button has woken too.
    void SetOffSprite();

protected:
    void Awake() override;

private:
    void Fetch();
    void OnDown();
    void OnUp();
    void OnExit();
    std::shared_ptr<Sprite> OnRest() const { return OnSpriteSwap.NormalSprite; }
    std::shared_ptr<Sprite> OnPressed() const { return OnSpriteSwap.PressedSprite; }
    std::shared_ptr<Sprite> OffRest() const;
    std::shared_ptr<Sprite> OffPressed() const;
    void ShowSprite(const std::shared_ptr<Sprite>& sprite);
    void FadeTo(std::string_view state);
};

}  // namespace crumble
