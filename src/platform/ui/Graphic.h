#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/ColorTweenable.h"
#include "platform/ui/InterfaceChanges.h"

namespace crumble {

class Canvas;
class RectTransform;
class UIDrawContext;

// Anything drawn on a canvas: images and texts. A graphic fills its object's
// rectangle, draws in the hierarchy order of its canvas and, as a raycast
// target, catches the pointer for its object (and for the handlers above it).
//
// Its colour is its own, and what tweens drive; transitions (a button's tint,
// a toggle's mark) colour it on top through tint and transition alpha, so a
// fade and a pressed tint can overlap.
class Graphic : public Component, public ColorTweenable {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Color GetTweenColor() const override { return color_; }
    void SetTweenColor(Color color) override { color_ = color; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) {
        if (on != raycastTarget_) InterfaceChanges::Note();
        raycastTarget_ = on;
    }

    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    float transitionAlpha() const { return transitionAlpha_; }
    void SetTransitionAlpha(float alpha) { transitionAlpha_ = alpha; }

    // The object's rectangle (made one if the object had a plain transform).
    RectTransform& rectTransform();
    // The nearest canvas at or above the graphic, or null.
    Canvas* canvas() const;

    // The colour its vertices get: colour times tint, alpha times the transition's.
    Color vertexColor() const;
    // Whether a screen point (pixels from the bottom-left) falls in its
    // rectangle, seen through its canvas.
    bool ContainsScreenPoint(Vector2 screen) const;
    // The same through a canvas the caller already knows (the graphic's root).
    bool ContainsScreenPoint(Vector2 screen, const Canvas& canvas) const;

    // What the graphic would like to measure, for layouts: an image's
    // picture, a text's lines. (0, 0) when it has no wish.
    virtual Vector2 PreferredSize() { return {}; }

    // False while there is nothing to draw; skipped early.
    virtual bool HasContent() const { return true; }
    virtual void Draw(UIDrawContext& context) = 0;

protected:
    Graphic();
    Graphic(const Graphic& other) = default;
    void Awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    float transitionAlpha_ = 1;
    bool raycastTarget_ = true;
};

}  // namespace crumble
