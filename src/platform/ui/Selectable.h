#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"

namespace crumble {

class Graphic;

// The common part of the pressable widgets: the interactable switch (which a
// canvas group above can also turn off) and how the target graphic shows the
// widget's state, as a tint or as swapped pictures.
//   Normal       at rest
//   Highlighted  the pointer is over it
//   Pressed      a press began on it and has not been let go
//   Disabled     not interactable
// A tint moves to the state's colour over fadeDuration (0: at once). The
// target graphic is the graphic on the same object unless one is set.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal = Color::white();
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;  // seconds
    };
    struct SpriteState {
        std::shared_ptr<Sprite> highlighted;
        std::shared_ptr<Sprite> pressed;
        std::shared_ptr<Sprite> disabled;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own switch and every canvas group above it allow it.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(SpriteState state) { spriteState_ = std::move(state); }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);

    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCopied(const CopyMap& map) override;

private:
    void ShowState(bool instant);
    Color StateColor(State state) const;
    std::shared_ptr<Sprite> StateSprite(State state) const;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    // The tint on its way to the state's colour.
    State shown_ = State::Normal;
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    double tintElapsed_ = 0;
};

}  // namespace crumble
