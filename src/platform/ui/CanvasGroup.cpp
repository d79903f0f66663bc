#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentsOf.h"

namespace crumble {

CanvasGroup::CanvasGroup() {
    SkipUpdates();
}

CanvasGroup::State CanvasGroup::Apply(State above) const {
    if (!isActiveAndEnabled()) return above;
    if (ignoreParentGroups_) above = State{};
    return {above.alpha * alpha_, above.interactable && interactable_,
            above.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    // Alphas multiply and switches all must be on, so the groups fold in any
    // order: going up, up to and with the first group that ignores its parents.
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool last = false;
        ForEachComponent<CanvasGroup>(t->gameObject(), [&](const CanvasGroup& group) {
            if (!group.isActiveAndEnabled()) return;
            state.alpha *= group.alpha_;
            state.interactable = state.interactable && group.interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts_;
            last = last || group.ignoreParentGroups_;
        });
        if (last) break;
    }
    return state;
}

}  // namespace crumble
