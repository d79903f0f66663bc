#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace crumble::test {

// The centre of an interface rectangle on the screen (pixels from the
// bottom-left), where a player's finger would press it.
inline Vector2 ScreenCentre(RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return rect.gameObject().GetComponentInParent<Canvas>()->WorldToScreenPoint(centre);
}

}  // namespace crumble::test
