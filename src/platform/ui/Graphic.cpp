/*
 * Gives a drawable its rectangle, its vertex colour and its pointer hit test. A hit test goes from
 * screen pixels through the canvas to world space, then into the rectangle's own space, where it
 * is a plain bounds check.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace crumble {

Graphic::Graphic() {
    SkipUpdates();
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& Graphic::rectTransform() {
    return RectTransform::Ensure(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::vertexColor() const {
    // Tint scales all four channels, the transition only alpha: alphas 0.5, 1 and 0.5 give 0.25.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * transitionAlpha_};
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    const Canvas* owner = canvas();
    return owner && ContainsScreenPoint(screen, *owner);
}

bool Graphic::ContainsScreenPoint(Vector2 screen, const Canvas& owner) const {
    const auto* rect = transform().As<RectTransform>();
    if (!rect) return false;
    const Vector3 local = rect->InverseTransformPoint(owner.ScreenToWorldPoint(screen));
    return rect->rect().Contains(local.xy());
}

}  // namespace crumble
