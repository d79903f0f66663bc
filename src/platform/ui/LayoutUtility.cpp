/*
 * Merges the wishes of an object's graphics and layout groups by taking the largest of each size,
 * not their sum. Disabled or inactive components are passed over, and graphics affect only the
 * preferred size. With nothing to ask, all sizes stay zero.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentsOf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace crumble {

LayoutGroup::Sizes LayoutUtility::SizesOf(RectTransform& rect, int axis) {
    LayoutGroup::Sizes sizes;
    const GameObject& object = rect.gameObject();
    ForEachComponent<Graphic>(object, [&](Graphic& graphic) {
        if (!graphic.isActiveAndEnabled()) return;
        const Vector2 wish = graphic.PreferredSize();
        sizes.preferred = std::max(sizes.preferred, axis == 0 ? wish.x : wish.y);
    });
    ForEachComponent<LayoutGroup>(object, [&](LayoutGroup& group) {
        if (!group.isActiveAndEnabled()) return;
        const LayoutGroup::Sizes own = group.CalculateLayoutInput(axis);
        sizes.min = std::max(sizes.min, own.min);
        sizes.preferred = std::max(sizes.preferred, own.preferred);
        sizes.flexible = std::max(sizes.flexible, own.flexible);
    });
    // Preferred never falls below the minimum: a minimum of 50 with a preferred 30 gives 50.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

}  // namespace crumble
