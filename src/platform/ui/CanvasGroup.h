#pragma once

#include "platform/core/Component.h"
#include "platform/tween/ColorTweenable.h"
#include "platform/ui/InterfaceChanges.h"

namespace crumble {

class GameObject;

// Alpha and input switches for a whole subtree: the children of a group fade
// with it, stop reacting (interactable) or let the pointer through to what
// lies below (blocksRaycasts). Groups nest: alphas multiply and the switches
// must all be on, up to the first group that ignores its parents. Tweens fade
// it through the colour interface (its alpha is the colour's alpha).
class CanvasGroup : public Component, public ColorTweenable {
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    CanvasGroup();

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) {
        if (on != blocksRaycasts_) InterfaceChanges::Note();
        blocksRaycasts_ = on;
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) {
        if (on != ignoreParentGroups_) InterfaceChanges::Note();
        ignoreParentGroups_ = on;
    }

    Color GetTweenColor() const override { return {1, 1, 1, alpha_}; }
    void SetTweenColor(Color color) override { alpha_ = color.a; }

    // This group's effect folded into what the groups above give.
    State Apply(State above) const;
    // What the groups on the object and above it give together.
    static State StateOf(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace crumble
